// Serves a folder over HTTP with the types a browser needs for the web build (wasm above all).
// As a program: node scripts/serve-web.mjs DIR [HOST] [PORT]; port 0 takes a free one.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.png': 'image/png',
  '.txt': 'text/plain; charset=utf-8', '.json': 'application/json',
};

// Resolves with the listening server; only files inside root are served.
export function serve(root, host = '127.0.0.1', port = 0) {
  const base = resolve(root);
  const server = createServer(async (req, res) => {
    const path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = normalize(join(base, path.endsWith('/') ? path + 'index.html' : path));
    if (file !== base && !file.startsWith(base + sep)) {
      res.writeHead(403).end();
      return;
    }
    try {
      const body = await readFile(file);
      // Every reload fetches the build that is there now.
      res.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store' });
      res.end(body);
    } catch {
      res.writeHead(404).end();
    }
  });
  return new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, host, () => done(server));
  });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const [dir = 'build/web', host = '127.0.0.1', port = '0'] = process.argv.slice(2);
  const server = await serve(dir, host, Number(port));
  const shown = host === '0.0.0.0' ? 'THIS-MACHINE-ADDRESS' : host;
  console.log(`web: Medley is at http://${shown}:${server.address().port}/ (Ctrl+C stops)`);
}
