// Figures for the web build, printed (not checked): the page's first drawn frame in headless
// chromium on loopback, the raw and Brotli sizes of everything the page loads, and the mean frame
// time of a level-46 race played by the built-in player. Needs build/web (scripts/web --no-serve).
// Usage: node tests/web/browser-bench.mjs [--runs N]
import { readFileSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import { brotliCompressSync, constants } from 'node:zlib';
import { start, open, phone, waitFor, webDir } from './phone.mjs';

const runsAt = process.argv.indexOf('--runs');
const runs = runsAt > 0 ? Number(process.argv[runsAt + 1]) : 5;

// What index.html loads (the licence sits beside it but is not fetched).
const loaded = readdirSync(webDir).filter((f) => /\.(html|js|wasm|data)$/.test(f)).sort();
let raw = 0, packed = 0;
console.log('file            raw bytes   brotli bytes');
for (const name of loaded) {
  const bytes = readFileSync(join(webDir, name));
  const br = brotliCompressSync(bytes, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
  raw += bytes.length;
  packed += br;
  console.log(`${name.padEnd(14)} ${String(bytes.length).padStart(10)} ${String(br).padStart(14)}`);
}
console.log(`${'total'.padEnd(14)} ${String(raw).padStart(10)} ${String(packed).padStart(14)}`);

const session = await start();
try {
  // Each run in a fresh context: nothing cached, nothing stored.
  const firsts = [];
  for (let i = 0; i < runs; ++i) {
    const context = await session.browser.newContext(phone);
    const page = await open(context, session.base);
    const s = await waitFor(page, 'the first frame', (x) => x.firstFrameMs > 0, 30000);
    firsts.push(s.firstFrameMs);
    await context.close();
  }
  firsts.sort((a, b) => a - b);
  console.log(`first drawn frame after navigation start, ms: median ${firsts[firsts.length >> 1].toFixed(0)}` +
              ` (runs: ${firsts.map((f) => f.toFixed(0)).join(' ')})`);

  // Headless chromium rasterises in software, so the pixel count rules: the phone's ratio 3, and 1.
  for (const deviceScaleFactor of [3, 1]) {
    const context = await session.browser.newContext({ ...phone, deviceScaleFactor });
    const page = await open(context, `${session.base}?autoplay=1&seed=1&level=46`);
    const begun = await waitFor(page, 'the race start', (x) => x.events.press >= 1, 30000);
    const t0 = Date.now();
    const done = await waitFor(page, 'the race result', (x) => x.events.result >= 1, 300000);
    const wall = Date.now() - t0, frames = done.frames - begun.frames;
    console.log(`level 46 race at ${done.drawable.join('x')} pixels: ${frames} frames in ${(wall / 1000).toFixed(1)} s,` +
                ` mean frame ${(wall / frames).toFixed(1)} ms (${(1000 * frames / wall).toFixed(0)} fps),` +
                ` of it in the game's code ${((done.workMs - begun.workMs) / frames).toFixed(1)} ms`);
    await context.close();
  }
} finally {
  await session.close();
}
