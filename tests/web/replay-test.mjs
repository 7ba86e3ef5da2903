// Shared races between the browser and the native game: a code made by `medley sim` plays in the
// page (?replay=CODE) to the same result under its Replay mark, touching none of the browser's
// storage; a race the page's built-in player runs gives a code that `medley sim --replay` plays to
// the same result; a bad code is one line over the menu. Any console error fails the run.
// Needs build/web (scripts/web --no-serve) and a native build (dev, release or clang).
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { dirname, join } from 'node:path';
import { start, open, status, phone, waitFor } from './phone.mjs';

const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const medley = ['dev', 'release', 'clang'].map((p) => join(root, 'build', p, 'src', 'app', 'medley')).find(existsSync);
if (!medley) throw new Error('no native medley build (cmake --build --preset dev)');

const sim = (args) => execFileSync(medley, ['sim', ...args], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });
const resultOf = (log) => {
  const line = log.split('\n').filter(Boolean).map((l) => JSON.parse(l)).find((e) => e.ev === 'result');
  return line && { outcome: line.outcome, multiplier: line.multiplier };
};

async function run(session) {
  console.log('replay: a native code plays in the page to the same result');
  const code = sim(['--level', '5', '--seed', '3', '--autoplay', '--mistakes', '0.2', '--until', 'panel', '--events',
    '/dev/null', '--replay-out']).trim();
  const native = resultOf(sim(['--replay', code]));
  assert.ok(native, 'the native replay has a result');
  const context = await session.browser.newContext(phone);
  let page = await open(context, `${session.base}?replay=${code}`);
  const playing = await waitFor(page, 'the replay to start', (s) => s.frames > 3, 30000);
  assert.equal(playing.replaying, true);
  const played = await waitFor(page, 'the replay to reach its panel', (s) => s.panel !== '' && s.result, 120000);
  assert.deepEqual(played.result, native);
  assert.equal(played.replaying, true, 'still the replay, input off, once its panel shows');
  assert.deepEqual(await page.evaluate(() => Object.keys(localStorage)), [], 'the replay wrote none of the browser storage');
  await page.close();

  console.log('replay: a race the page ran plays back natively to the same result');
  page = await open(context, `${session.base}?autoplay=1&seed=4&level=3`);
  const raced = await waitFor(page, 'the page\'s race to reach its panel', (s) => s.replayCode !== '' && s.result, 120000);
  assert.deepEqual(resultOf(sim(['--replay', raced.replayCode])), raced.result);
  await page.close();

  console.log('replay: a bad code is one line over the menu');
  page = await open(context, `${session.base}?replay=AAAAAAAA`);
  const menu = await waitFor(page, 'the menu', (s) => s.frames > 3, 30000);
  assert.equal(menu.replaying, false);
  const line = await page.evaluate(() => document.getElementById('replay-note')?.textContent);
  assert.match(line, /^This replay cannot be played: it is damaged/);
  assert.deepEqual(page.errors, []);
  await context.close();
}

const session = await start();
try {
  await run(session);
  console.log('replay: all passed');
} finally {
  await session.close();
}
