// Keeps every file of one build for playing offline. scripts/web-package.mjs writes the build's
// version (a hash of its files) and their list in here, so a new build is a new worker with a cache
// of its own. A new worker waits until no page runs the old one, then takes over: the next start
// gets the new build whole, and a running game never mixes files of two.
const VERSION = '__VERSION__';
const FILES = __FILES__;
const CACHE = 'medley-' + VERSION;

self.addEventListener('install', (event) => {
  // Past the browser's own cache, so the copy is the server's current one.
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: 'no-cache' })))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const key of await caches.keys()) if (key.startsWith('medley-') && key !== CACHE) await caches.delete(key);
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    // The page under any address in the folder (?autoplay=1&level=5 ...) is index.html.
    const hit = request.mode === 'navigate' ? await cache.match('index.html') : await cache.match(request, { ignoreSearch: true });
    return hit || fetch(request);
  })());
});
