// Serves a web build folder over HTTP as a static host would: the types a browser needs (wasm above
// all), Brotli or gzip for what compresses, an ETag on every answer with 304 for a copy the browser
// still has, and cache headers that make it ask again for anything whose name carries no version.
// As a program: node scripts/serve-web.mjs DIR [HOST] [PORT]; port 0 takes a free one.
import { createHash } from 'node:crypto';
import { createServer } from 'node:http';
import { readFile, readdir } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.png': 'image/png',
  '.txt': 'text/plain; charset=utf-8', '.json': 'application/json', '.webmanifest': 'application/manifest+json',
};
// PNG is compressed already.
const compressible = new Set(['.html', '.js', '.mjs', '.wasm', '.data', '.txt', '.json', '.webmanifest']);

// The names are the same from one build to the next, so every answer is checked again (a 304 costs
// no body); the icons change rarely enough to keep for a day. The offline worker does the rest.
function cacheControl(file) {
  return extname(file) === '.png' ? 'public, max-age=86400' : 'public, max-age=0, must-revalidate';
}

const etagOf = (body) => '"' + createHash('sha1').update(body).digest('base64url') + '"';

// Compressed copies by file and content, made once (Brotli at its best setting is slow).
const packed = new Map();
function encodings(file, body, tag) {
  const key = `${file}\0${tag}`;
  if (!packed.has(key)) {
    packed.set(key, {
      br: brotliCompressSync(body, { params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: body.length } }),
      gzip: gzipSync(body, { level: 9 }),
    });
  }
  return packed.get(key);
}

function accepted(req) {
  const header = String(req.headers['accept-encoding'] || '');
  const offers = header.split(',').map((p) => p.trim().split(';')[0]);
  return offers.includes('br') ? 'br' : offers.includes('gzip') ? 'gzip' : null;
}

// Resolves with the listening server, once the folder's files are compressed (so no first visit
// waits on it); only files inside root are served.
export async function serve(root, host = '127.0.0.1', port = 0) {
  const base = resolve(root);
  for (const name of await readdir(base).catch(() => [])) {
    if (!compressible.has(extname(name))) continue;
    const body = await readFile(join(base, name)).catch(() => null);
    if (body) encodings(join(base, name), body, etagOf(body));
  }
  const server = createServer(async (req, res) => {
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      res.writeHead(405, { Allow: 'GET, HEAD' }).end();
      return;
    }
    const path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = normalize(join(base, path.endsWith('/') ? path + 'index.html' : path));
    if (file !== base && !file.startsWith(base + sep)) {
      res.writeHead(403).end();
      return;
    }
    let body;
    try {
      body = await readFile(file);
    } catch {
      res.writeHead(404).end();
      return;
    }
    const tag = etagOf(body);
    const headers = {
      'Content-Type': types[extname(file)] || 'application/octet-stream',
      'Cache-Control': cacheControl(file),
      ETag: tag,
      Vary: 'Accept-Encoding',
      'X-Content-Type-Options': 'nosniff',
    };
    if (req.headers['if-none-match'] === tag) {
      res.writeHead(304, headers).end();
      return;
    }
    const encoding = compressible.has(extname(file)) ? accepted(req) : null;
    if (encoding) {
      body = encodings(file, body, tag)[encoding];
      headers['Content-Encoding'] = encoding;
    }
    headers['Content-Length'] = body.length;
    res.writeHead(200, headers);
    res.end(req.method === 'HEAD' ? undefined : body);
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
