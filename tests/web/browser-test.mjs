// The web build in a phone-sized headless chromium: it draws the menu, a finger starts the race
// (a second finger does not), a hidden page pauses until Resume, Esc pauses and resumes, the canvas
// refits when turned, the built-in player finishes a race in a panel and saves none of it, a page
// level leaves the saved level as it was and the saved level is there after a reload, and a
// damaged stored level starts from 1; share downloads the picture and rate opens the store page in
// a new tab. Any console error fails the run.
// Needs build/web (scripts/web --no-serve).
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { start, open, status, phone, waitFor, canvasColours } from './phone.mjs';

// Unlit UI faces come out in their exact colours: Palette::vault on Start, Palette::player on Shop.
const START_FACE = 0xe69f00;
const SHOP_FACE = 0x0072b2;

const steps = [];
const step = (name) => { steps.push(name); console.log(`browser: ${name}`); };

// The canvas point of a 720x1280 reference point (origin top left) in CSS pixels of the page.
async function pointOf(page, x, y) {
  const box = await page.locator('#canvas').boundingBox();
  return { x: box.x + (box.width * x) / 720, y: box.y + (box.height * y) / 1280 };
}

async function run(session) {
  const context = await session.browser.newContext(phone);
  let page = await open(context, session.base);
  step('the page starts and draws the menu');
  const first = await waitFor(page, 'the first frames', (s) => s.frames > 3, 30000);
  assert.deepEqual(first.drawable, [1170, 2080], 'the canvas is drawn at the phone pixel ratio, 720:1280');
  const { counts, samples } = await canvasColours(page);
  assert.ok(Object.keys(counts).length > 50, 'the canvas is not blank');
  assert.ok((counts[START_FACE] || 0) > samples * 0.02, 'the Start button shows in its colour');
  assert.ok((counts[SHOP_FACE] || 0) > samples * 0.01, 'the Shop button shows in its colour');

  // Headless chromium has no Web Share for files: the picture downloads. The store page answers
  // from here, not the network.
  step('share downloads the picture and rate opens the store page in a new tab');
  await context.route('https://store.example.com/**', (route) => route.fulfill({ body: 'store' }));
  const download = page.waitForEvent('download', { timeout: 10000 });
  // Share and rate flank the shop: centres 250 either side, 410 above the bottom.
  const share = await pointOf(page, 110, 1280 - 410), rate = await pointOf(page, 610, 1280 - 410);
  await page.touchscreen.tap(share.x, share.y);
  const picture = await download;
  assert.equal(picture.suggestedFilename(), 'shared img.png');
  const png = await readFile(await picture.path());
  assert.equal(png.subarray(1, 4).toString(), 'PNG');
  // The header's size: the canvas's drawing buffer.
  assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], first.drawable);
  const tab = context.waitForEvent('page', { timeout: 10000 });
  await page.touchscreen.tap(rate.x, rate.y);
  const store = await tab;
  await store.waitForLoadState();
  assert.equal(store.url(), 'https://store.example.com/medley/android');
  assert.equal(await store.evaluate(() => window.opener), null, 'the store page cannot reach the game');
  await store.close();
  const shared = await waitFor(page, 'the share and open events', (s) => s.events.share >= 1 && s.events.open >= 1, 5000);
  assert.equal(shared.events.press, undefined, 'neither started the race');

  // Start's centre in the reference layout: 125 above the bottom, 130 tall.
  const startButton = await pointOf(page, 360, 1280 - 125 - 65);
  const sky = await pointOf(page, 360, 600);
  step('a second finger on Start while the first rests elsewhere does nothing');
  const cdp = await context.newCDPSession(page);
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  const resting = { x: sky.x, y: sky.y, id: 1 }, second = { x: startButton.x, y: startButton.y, id: 2 };
  await touch('touchStart', [resting]);
  await touch('touchStart', [resting, second]);
  await touch('touchEnd', [resting]);
  await touch('touchEnd', []);
  await page.waitForTimeout(1200);
  assert.equal((await status(page)).events.press, undefined, 'the race has not started');

  step('a tap on Start starts the race');
  await page.touchscreen.tap(startButton.x, startButton.y);
  await waitFor(page, 'the race start', (s) => s.events.press >= 1, 10000);

  step('a hidden page pauses: no frames step until Resume is tapped');
  await page.evaluate(() => window.dispatchEvent(new Event('blur')));
  const paused = await waitFor(page, 'the pause', (s) => s.paused, 5000);
  await page.waitForTimeout(500);
  assert.equal((await status(page)).frames, paused.frames, 'no frame stepped while paused');
  // The pause screen's Resume sits at the centre.
  const resume = await pointOf(page, 360, 640);
  await page.touchscreen.tap(resume.x, resume.y);
  await waitFor(page, 'the resume', (s) => !s.paused && s.frames > paused.frames, 5000);
  assert.ok((await status(page)).audio, 'the first touch started the sound');
  await page.keyboard.press('Escape');
  await waitFor(page, 'Esc to pause', (s) => s.paused, 5000);
  await page.keyboard.press('Escape');
  await waitFor(page, 'Esc to resume', (s) => !s.paused, 5000);

  step('turned to landscape, the canvas stays 720:1280 at the pixel ratio');
  await page.setViewportSize({ width: 844, height: 390 });
  const turned = await waitFor(page, 'the refit', (s) => s.drawable[1] === 390 * 3, 5000);
  assert.ok(Math.abs(turned.drawable[0] - 390 * 3 * 720 / 1280) <= 1, `fitted: ${turned.drawable}`);

  assert.deepEqual(page.errors, [], 'no console errors');
  await context.close();

  // A fresh page nobody has touched: what the browser refuses before a gesture must not show. At
  // ratio 1, so that a 2-core machine's software rasteriser keeps the race near real time.
  step('the built-in player races level 5 to its panel');
  const untouched = await session.browser.newContext({ ...phone, deviceScaleFactor: 1 });
  page = await open(untouched, `${session.base}?autoplay=1&seed=3&level=5`);
  const done = await waitFor(page, 'the race panel', (s) => s.events.panel >= 1, 150000);
  assert.ok(['win', 'loss', 'unlock'].includes(done.panel), `a race panel shows (${done.panel})`);
  if (done.events.result && done.panel !== 'loss') assert.equal(done.savedLevel, 6, 'a won level 5 goes on to level 6');
  const stored = () => page.evaluate(() => localStorage.getItem('medley/LevelSaveID'));
  assert.equal(await stored(), null, "the built-in player's race is not saved as the player's");

  step('a page level leaves a saved level 40 at 40, and it is there after a reload');
  await page.evaluate(() => localStorage.setItem('medley/LevelSaveID', 'i:40'));
  await page.goto(`${session.base}?level=5&seed=2`);
  const visit = await waitFor(page, 'the visit of level 5', (s) => s.frames > 2, 30000);
  assert.equal(visit.level, 5);
  assert.equal(await stored(), 'i:40');
  await page.goto(session.base);
  const reloaded = await waitFor(page, 'the reloaded game', (s) => s.frames > 2, 30000);
  assert.equal(reloaded.level, 40);

  step('a damaged saved level starts from level 1 and is kept aside');
  await page.evaluate(() => {
    localStorage.setItem('medley/LevelSaveID', 'i:damaged');
    localStorage.setItem('medley/CoinSaveID', 'i:12');
  });
  await page.reload();
  const fresh = await waitFor(page, 'the game on a damaged store', (s) => s.frames > 2, 30000);
  assert.equal(fresh.level, 1);
  const kept = await page.evaluate(() => [localStorage.getItem('medley-damaged/LevelSaveID/1'),
                                          localStorage.getItem('medley/CoinSaveID')]);
  assert.equal(kept[0], 'i:damaged');
  assert.equal(kept[1], 'i:12', 'the other values are kept');
  assert.deepEqual(page.errors, [], 'no console errors');
  await untouched.close();
}

const session = await start();
try {
  await run(session);
  // The plain closing line test runners' readers know.
  console.log(`browser: ${steps.length} passed, 0 failed`);
} catch (e) {
  console.error(`browser: FAILED at "${steps.at(-1)}": ${e.message}`);
  console.log(`browser: ${steps.length - 1} passed, 1 failed`);
  process.exitCode = 1;
} finally {
  await session.close();
}
