// Figures for the web build, printed (not checked): the raw and Brotli sizes of every file of the
// build (all of them are fetched on a first visit: the page, the game, the icons, and the offline
// worker's copy of the rest), the page's first drawn frame in headless chromium on loopback and its
// ratio to the WebGL2 floor program's (build/web-floor, the same harness), and the frame times of a
// level-46 race played by the built-in player at 1170x2080 with the render scale it settled on.
// Needs build/web (scripts/web --no-serve).
// Usage: node tests/web/browser-bench.mjs [--runs N] [--dir DIR]... [--floor DIR] [--pinned] [--no-race]
//   --dir      a build folder to measure (repeat it to put builds side by side; default build/web)
//   --floor    the floor program's folder (default build/web-floor)
//   --pinned   also race with the render scale pinned at 1 (?scale=100)
//   --no-race  sizes and first frames only
import { readFileSync, readdirSync, statSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { brotliCompressSync, constants } from 'node:zlib';
import { start, open, phone, waitFor, webDir } from './phone.mjs';

const args = process.argv.slice(2);
const valuesOf = (flag) => args.flatMap((a, i) => (a === flag ? [args[i + 1]] : []));
const runs = Number(valuesOf('--runs')[0] || 5);
const dirs = valuesOf('--dir').map((d) => resolve(d));
if (!dirs.length) dirs.push(webDir);
const floorDir = resolve(valuesOf('--floor')[0] || join(webDir, '..', 'web-floor'));

function sizes(dir) {
  let raw = 0, packed = 0;
  const rows = [];
  for (const name of readdirSync(dir).filter((f) => statSync(join(dir, f)).isFile()).sort()) {
    const bytes = readFileSync(join(dir, name));
    const br = brotliCompressSync(bytes, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
    raw += bytes.length;
    packed += br;
    rows.push(`  ${name.padEnd(24)} ${String(bytes.length).padStart(10)} ${String(br).padStart(12)}`);
  }
  return { raw, packed, rows };
}

// The first drawn frame after navigation start, as each page reports it, in fresh contexts, and
// when the game's second and tenth frames were done (none for the floor).
async function firstFrames(session, count) {
  const firsts = [], seconds = [], tenths = [];
  for (let i = 0; i < count; ++i) {
    const context = await session.browser.newContext(phone);
    const page = await open(context, session.base);
    const s = await waitFor(page, 'the first frame', (x) => x.firstFrameMs > 0, 30000);
    firsts.push(s.firstFrameMs);
    // A build from before these were reported gives none.
    const later = s.startup && (await waitFor(page, 'the tenth frame', (x) => x.startup.frame10 > 0, 5000).catch(() => null));
    if (later) {
      seconds.push(later.startup.frame2);
      tenths.push(later.startup.frame10);
    }
    await context.close();
  }
  return Object.assign(firsts, { seconds, tenths });
}

const median = (xs) => [...xs].sort((a, b) => a - b)[xs.length >> 1];

// A level-46 race at 1170x2080 pixels: every animation frame's interval from the start press to the
// result.
async function race(session, query) {
  const context = await session.browser.newContext({ ...phone, viewport: { width: 468, height: 832 }, deviceScaleFactor: 2.5 });
  const page = await open(context, `${session.base}?autoplay=1&seed=1&level=46${query}`);
  await waitFor(page, 'the race start', (x) => x.events.press >= 1, 60000);
  await page.evaluate(() => {
    window.benchFrames = [];
    let last = 0;
    const tick = (t) => {
      if (last) window.benchFrames.push(t - last);
      last = t;
      requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
  });
  const begun = await waitFor(page, 'the race start', () => true, 1000);
  const done = await waitFor(page, 'the race result', (x) => x.events.result >= 1, 300000);
  const frames = await page.evaluate(() => window.benchFrames);
  await context.close();
  const sorted = [...frames].sort((a, b) => a - b);
  const mean = frames.reduce((a, b) => a + b, 0) / frames.length;
  const late = frames.filter((f) => f > 20).length;
  const work = (done.workMs - begun.workMs) / Math.max(1, done.frames - begun.frames);
  return `${done.drawable.join('x')}: ${frames.length} frames, mean ${mean.toFixed(1)} ms, p95 ${sorted[Math.floor(sorted.length * 0.95)].toFixed(1)} ms,` +
    ` over 20 ms ${late} (${((100 * late) / frames.length).toFixed(1)} %), game code ${work.toFixed(2)} ms/frame,` +
    ` render scale ${done.renderScale === undefined ? '1 (fixed)' : done.renderScale} (${done.renderScaleChanges ?? 0} changes)`;
}

const floorSession = await start(floorDir);
const sessions = [];
try {
  for (const dir of dirs) sessions.push(await start(dir));
  for (const [i, dir] of dirs.entries()) {
    const { raw, packed, rows } = sizes(dir);
    console.log(`${dir}\n  ${'file'.padEnd(24)} ${'raw bytes'.padStart(10)} ${'brotli'.padStart(12)}\n${rows.join('\n')}`);
    console.log(`  ${'total'.padEnd(24)} ${String(raw).padStart(10)} ${String(packed).padStart(12)}  (${(packed / 1024).toFixed(0)} KB Brotli)`);
    void i;
  }
  const floorSizes = sizes(floorDir);
  console.log(`floor program (${floorDir}): ${floorSizes.packed} bytes Brotli`);

  // Turn by turn, so that the machine's load falls on every page alike.
  const firsts = dirs.map(() => []), floors = [], seconds = dirs.map(() => []), tenths = dirs.map(() => []);
  for (let r = 0; r < runs; ++r) {
    floors.push(...(await firstFrames(floorSession, 1)));
    for (const [i] of dirs.entries()) {
      const f = await firstFrames(sessions[i], 1);
      firsts[i].push(...f);
      seconds[i].push(...f.seconds);
      tenths[i].push(...f.tenths);
    }
  }
  console.log(`first drawn frame after navigation start, ms (median of ${runs}):`);
  console.log(`  floor ${median(floors).toFixed(0)} (runs: ${floors.map((f) => f.toFixed(0)).join(' ')})`);
  for (const [i, dir] of dirs.entries())
    console.log(`  ${dir}: ${median(firsts[i]).toFixed(0)}, ${(median(firsts[i]) / median(floors)).toFixed(2)}x the floor` +
                ` (runs: ${firsts[i].map((f) => f.toFixed(0)).join(' ')})` +
                (seconds[i].length === runs ? `; second frame done at ${median(seconds[i]).toFixed(0)}, tenth at ${median(tenths[i]).toFixed(0)}` : ''));

  if (!args.includes('--no-race')) console.log('level 46 race, built-in player, 468x832 CSS pixels at ratio 2.5:');
  for (const [i, dir] of dirs.entries()) {
    if (args.includes('--no-race')) break;
    console.log(`  ${dir}: ${await race(sessions[i], '')}`);
    if (args.includes('--pinned')) console.log(`  ${dir} at ?scale=100: ${await race(sessions[i], '&scale=100')}`);
  }
} finally {
  for (const s of sessions) await s.close();
  await floorSession.close();
}
