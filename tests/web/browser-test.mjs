// The web build in phone- and tablet-sized headless chromium: the canvas fills each screen with the
// HUD inside the device's safe area; it draws the menu, a finger starts the race (a second finger
// does not), a hidden page pauses until Resume, Esc pauses and resumes, the sound stays off under
// "Paused" whatever brings the page back, a phone on its side shows the "Turn your phone" card over
// the paused game, a tap that comes and goes between two frames ends the first lesson's wait, the
// built-in player finishes a race in a panel and saves none of it, a page level leaves the saved
// level as it was and the saved level is there after a reload, and a damaged stored level starts
// from 1; share downloads the picture and rate opens the store page in a new tab. Installed from a
// persistent profile the page is installable, plays offline, and takes a new build on the next
// start. A still (?frames=N with a script) holds at its frame. Any console error fails the run.
// Needs build/web (scripts/web --no-serve). Screenshots go to build/web-test/.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { cpSync, mkdtempSync, mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { readFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium } from 'playwright-core';
import { serve } from '../../scripts/serve-web.mjs';
import { start, open, status, phone, waitFor, canvasColours, coloursAt, centreOf, rectOf, executablePath, webDir } from './phone.mjs';

// Unlit UI faces come out in their exact colours: Palette::vault on Start, Palette::player on Shop.
const START_FACE = 0xe69f00;
const SHOP_FACE = 0x0072b2;
// The banner's face, and the HUD's band it is reserved in.
const BANNER = 0xffffff;
const shots = join(webDir, '..', 'web-test');
mkdirSync(shots, { recursive: true });

const steps = [];
const step = (name) => { steps.push(name); console.log(`browser: ${name}`); };

// The device's notch and home indicator, in CSS pixels, as env(safe-area-inset-*) gives them.
const withInsets = (insets) => async (page) => {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets });
};

// The canvas covers the viewport, drawn at its pixel ratio, with the top band and the buttons inside
// the safe area, the banner standing on the safe area's bottom with the inset under it in the
// banner's colour and the menu's card on the banner; a screenshot of it goes to build/web-test/.
async function expectFilled(page, viewport, ratio, insets, name) {
  const s = await waitFor(page, 'the first frames', (x) => x.frames > 3, 30000);
  assert.deepEqual(s.drawable, [viewport.width * ratio, viewport.height * ratio], `${name}: the canvas fills the screen`);
  const box = await page.locator('#canvas').boundingBox();
  assert.deepEqual([box.x, box.y, box.width, box.height], [0, 0, viewport.width, viewport.height], `${name}: no bars`);
  assert.deepEqual(s.safeInsets, [0, insets.bottom * ratio, 0, insets.top * ratio], `${name}: the game has the insets`);
  const below = viewport.height - insets.bottom;
  for (const top of ['LevelText', 'settings', 'CoinIcon']) {
    const r = await rectOf(page, top);
    assert.ok(r.y >= insets.top - 0.5, `${name}: ${top} is below the notch (top ${r.y})`);
    assert.ok(r.y < insets.top + 0.2 * viewport.height, `${name}: ${top} stays at the top (top ${r.y})`);
  }
  const startRect = await rectOf(page, 'start');
  assert.ok(startRect.y + startRect.height <= below + 0.5, `${name}: Start is above the home indicator`);
  assert.ok(startRect.y + startRect.height > below - 0.25 * viewport.height, `${name}: Start stays at the bottom`);
  const end = Date.now() + 30000;
  let banner;
  while (!(banner = await rectOf(page, 'AdBanner'))) {
    if (Date.now() > end) throw new Error(`${name}: no banner`);
    await page.waitForTimeout(100);
  }
  assert.ok(Math.abs(banner.y + banner.height - below) <= 0.5, `${name}: the banner is above the home indicator (bottom ${banner.y + banner.height})`);
  assert.deepEqual([banner.x, banner.width], [0, viewport.width], `${name}: the banner spans the screen`);
  const card = await rectOf(page, 'card');
  assert.ok(Math.abs(card.y + card.height - banner.y) <= 0.5, `${name}: the menu's card stands on the banner (${card.y + card.height} over ${banner.y})`);
  // Along the banner's edges (clear of its text) and across the inset under it.
  const inset = [0.02, 0.5, 0.98].map((x) => [x * viewport.width, below + insets.bottom / 2]);
  const edges = [0.02, 0.98].map((x) => [x * viewport.width, banner.y + 2]);
  const colours = await coloursAt(page, [...inset, ...edges]);
  assert.deepEqual(colours.filter((c) => c !== BANNER), [], `${name}: the banner and the inset under it in the banner's colour`);
  await page.screenshot({ path: join(shots, `${name}.png`) });
  return s;
}

async function run(session) {
  const notch = { top: 47, bottom: 34, left: 0, right: 0 };
  const context = await session.browser.newContext(phone);
  let page = await open(context, session.base, withInsets(notch));
  step('the page fills a 390x844 phone, draws the menu, and keeps the HUD inside the safe area');
  const first = await expectFilled(page, phone.viewport, 3, notch, 'phone-390x844');
  const { counts, samples } = await canvasColours(page);
  assert.ok(Object.keys(counts).length > 50, 'the canvas is not blank');
  assert.ok((counts[START_FACE] || 0) > samples * 0.02, 'the Start button shows in its colour');
  assert.ok((counts[SHOP_FACE] || 0) > samples * 0.01, 'the Shop button shows in its colour');
  assert.ok(first.renderScale >= 0.5 && first.renderScale <= 1, `the render scale is in range (${first.renderScale})`);

  // Headless chromium has no Web Share for files: the picture downloads. The store page answers
  // from here, not the network.
  step('share downloads the picture and rate opens the store page in a new tab');
  await context.route('https://store.example.com/**', (route) => route.fulfill({ body: 'store' }));
  const download = page.waitForEvent('download', { timeout: 10000 });
  const share = await centreOf(page, 'share'), rate = await centreOf(page, 'rate');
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

  const startButton = await centreOf(page, 'start');
  const sky = { x: phone.viewport.width / 2, y: phone.viewport.height * 0.45 };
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
  const resume = await centreOf(page, 'pause-resume');
  await page.touchscreen.tap(resume.x, resume.y);
  await waitFor(page, 'the resume', (s) => !s.paused && s.frames > paused.frames, 5000);
  assert.ok((await status(page)).audio, 'the first touch started the sound');
  await waitFor(page, 'the sound playing', (s) => s.audioState === 'running', 5000);
  await page.keyboard.press('Escape');
  await waitFor(page, 'Esc to pause', (s) => s.paused, 5000);

  step('hidden and shown again while paused, the sound stays suspended');
  await waitFor(page, 'the sound held', (s) => s.audioState === 'suspended', 5000);
  const visibility = (hidden) => page.evaluate((hidden) => {
    Object.defineProperty(document, 'hidden', { value: hidden, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: hidden ? 'hidden' : 'visible', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
    window.dispatchEvent(new Event(hidden ? 'pagehide' : 'pageshow'));
  }, hidden);
  await visibility(true);
  await page.waitForTimeout(200);
  await visibility(false);
  await page.evaluate(() => window.dispatchEvent(new Event('focus')));
  await page.waitForTimeout(500);
  const shown = await status(page);
  assert.ok(shown.paused, 'still paused');
  assert.equal(shown.audioState, 'suspended', 'no sound under "Paused"');
  await page.keyboard.press('Escape');
  await waitFor(page, 'Esc to resume with the sound', (s) => !s.paused && s.audioState === 'running', 5000);

  step('turned to landscape, the phone shows "Turn your phone" over the paused game');
  await page.setViewportSize({ width: 844, height: 390 });
  await waitFor(page, 'the pause on turning', (s) => s.paused, 5000);
  assert.ok(await page.locator('#turn').isVisible(), 'the card shows');
  assert.match(await page.locator('#turn').innerText(), /Turn your phone/);
  await page.screenshot({ path: join(shots, 'phone-landscape.png') });
  await page.setViewportSize(phone.viewport);
  const upright = await waitFor(page, 'the refit upright', (s) => s.drawable[1] === 844 * 3, 5000);
  assert.ok(upright.paused, 'turned back, the game waits under "Paused"');
  assert.ok(!(await page.locator('#turn').isVisible()), 'the card is gone');
  const again = await centreOf(page, 'pause-resume');
  await page.touchscreen.tap(again.x, again.y);
  await waitFor(page, 'the resume', (s) => !s.paused, 5000);

  assert.deepEqual(page.errors, [], 'no console errors');
  await context.close();

  for (const [name, device, insets] of [
    ['phone-360x800', { ...phone, viewport: { width: 360, height: 800 }, deviceScaleFactor: 2 }, { top: 24, bottom: 16, left: 0, right: 0 }],
    ['tablet-768x1024', { ...phone, viewport: { width: 768, height: 1024 }, deviceScaleFactor: 2 }, { top: 24, bottom: 20, left: 0, right: 0 }],
  ]) {
    step(`the page fills a ${name.replace('-', ' ')} with the HUD inside the safe area`);
    const other = await session.browser.newContext(device);
    const p = await open(other, `${session.base}?seed=2`, withInsets(insets));
    await expectFilled(p, device.viewport, device.deviceScaleFactor, insets, name);
    assert.deepEqual(p.errors, [], 'no console errors');
    await other.close();
  }

  step('five quick taps, each down and up between two frames: the first ends "Tap to start"');
  const lesson = await session.browser.newContext({ ...phone, deviceScaleFactor: 1 });
  page = await open(lesson, `${session.base}?seed=4&level=1`);
  await waitFor(page, 'the menu', (s) => s.frames > 3, 30000);
  const go = await centreOf(page, 'start');
  await page.touchscreen.tap(go.x, go.y);
  await waitFor(page, 'the first lesson', (s) => s.tutorial.includes('"wait":"tap"'), 15000);
  const quickTap = () => page.evaluate(({ x, y }) => {
    const canvas = document.getElementById('canvas');
    const finger = new Touch({ identifier: 7, target: canvas, clientX: x, clientY: y, pageX: x, pageY: y });
    const send = (type, touches) => canvas.dispatchEvent(new TouchEvent(type, {
      touches, targetTouches: touches, changedTouches: [finger], bubbles: true, cancelable: true }));
    // One task: no animation frame runs between the two.
    send('touchstart', [finger]);
    send('touchend', []);
  }, sky);
  await quickTap();
  await waitFor(page, 'the lesson to end on the first tap', (s) => s.tutorial.includes('"end":"tap"'), 3000);
  for (let i = 0; i < 4; ++i) await quickTap();
  assert.deepEqual(page.errors, [], 'no console errors');
  await lesson.close();

  step('a still: a script taps Start and the page holds at frame 90; a script line naming no button is said and left out');
  const stills = await session.browser.newContext({ ...phone, deviceScaleFactor: 1 });
  page = await open(stills, `${session.base}?seed=2&level=3&frames=90&script=${encodeURIComponent('0 tap start\n')}`);
  const held = await waitFor(page, 'the still', (s) => s.held, 60000);
  assert.equal(held.frames, 90, 'stepped to its frame');
  assert.equal(held.events.press, 1, 'the script started the race');
  await page.waitForTimeout(500);
  assert.equal((await status(page)).frames, 90, 'and held there');
  const warnings = [];
  page.on('console', (m) => { if (m.type() === 'warning') warnings.push(m.text()); });
  await page.goto(`${session.base}?seed=2&level=3&frames=30&script=${encodeURIComponent('0 tap nothing\n')}`);
  await waitFor(page, 'the still with a bad line', (s) => s.held, 60000);
  assert.ok(warnings.some((w) => w.includes('script line 1: no button named \'nothing\'')), `the bad line is said (${warnings})`);
  assert.deepEqual(page.errors, [], 'no console errors');
  await stills.close();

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

// The installed app: a persistent profile (an incognito one is never installable) on a copy of the
// build that the test can change, served as a host would.
async function installed() {
  const copy = mkdtempSync(join(tmpdir(), 'medley-web-'));
  const profile = mkdtempSync(join(tmpdir(), 'medley-profile-'));
  cpSync(webDir, copy, { recursive: true });
  const server = await serve(copy);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const context = await chromium.launchPersistentContext(profile, { executablePath: executablePath(), headless: true, ...phone });
  try {
    step('the page is installable: its manifest parses and Chromium lists no installability errors');
    let page = await open(context, base);
    await waitFor(page, 'the first frames', (s) => s.frames > 3, 30000);
    await page.evaluate(() => navigator.serviceWorker.ready);
    const cdp = await context.newCDPSession(page);
    const manifest = await cdp.send('Page.getAppManifest');
    assert.deepEqual(manifest.errors, [], 'the manifest parses');
    const parsed = JSON.parse(manifest.data);
    assert.equal(parsed.name, 'Medley');
    assert.equal(parsed.display, 'standalone');
    assert.equal(parsed.orientation, 'portrait');
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, [], 'installable');
    for (const icon of parsed.icons) {
      const answer = await page.request.get(new URL(icon.src, base).href);
      assert.equal(answer.status(), 200, `${icon.src} is there`);
    }
    assert.equal((await page.request.get(`${base}apple-touch-icon.png`)).status(), 200);

    step('the server sends compressed files with cache headers, and 304 for a copy the browser has');
    const wasm = await page.request.get(`${base}app.wasm`, { headers: { 'Accept-Encoding': 'br' } });
    assert.equal(wasm.headers()['content-encoding'], 'br');
    assert.match(wasm.headers()['cache-control'], /max-age=0, must-revalidate/);
    const again = await page.request.get(`${base}app.wasm`, { headers: { 'If-None-Match': wasm.headers().etag } });
    assert.equal(again.status(), 304);

    step('offline, a reload plays the menu from the offline copy');
    await page.reload();
    await waitFor(page, 'the page under its worker', (s) => s.frames > 3, 30000);
    assert.ok(await page.evaluate(() => !!navigator.serviceWorker.controller), 'the worker serves the page');
    await context.setOffline(true);
    await page.reload();
    const offline = await waitFor(page, 'the menu offline', (s) => s.frames > 30, 30000);
    assert.equal(offline.level, 1);
    assert.ok(await rectOf(page, 'start'), 'the menu is there');
    await context.setOffline(false);

    step('a new build is taken on the next start, whole');
    const marker = '<meta name="medley-build" content="second">';
    writeFileSync(join(copy, 'index.html'), readFileSync(join(copy, 'index.html'), 'utf8').replace('<title>', `${marker}\n<title>`));
    execFileSync('node', [join(webDir, '..', '..', 'scripts', 'web-package.mjs'), copy]);
    const version = /const VERSION = '([0-9a-f]+)'/.exec(readFileSync(join(copy, 'sw.js'), 'utf8'))[1];
    // The phone brings the page back to the front: it looks for a new build, which waits meanwhile.
    await page.evaluate(() => document.dispatchEvent(new Event('visibilitychange')));
    await page.waitForFunction(() => navigator.serviceWorker.getRegistration().then((r) => !!(r && r.waiting)), null, { timeout: 30000 });
    assert.equal(await page.locator('meta[name="medley-build"]').count(), 0, 'the running game keeps its build');
    // The game closed, the new build's worker takes over; seen from a blank page, outside its reach.
    const watcher = await context.newPage();
    const workers = await context.newCDPSession(watcher);
    const versions = new Map();
    workers.on('ServiceWorker.workerVersionUpdated', ({ versions: list }) => {
      for (const v of list) versions.set(v.versionId, v.status);
    });
    await workers.send('ServiceWorker.enable');
    await page.close();
    const end = Date.now() + 15000;
    for (;;) {
      const states = [...versions.values()];
      if (states.includes('redundant') && states.includes('activated')) break;
      if (Date.now() > end) throw new Error(`the new worker never took over: ${JSON.stringify(states)}`);
      await new Promise((r) => setTimeout(r, 100));
    }
    page = await open(context, base);
    await waitFor(page, 'the new build', (s) => s.frames > 3, 30000);
    assert.equal(await page.locator('meta[name="medley-build"]').count(), 1, 'the next start has the new page');
    assert.deepEqual(await page.evaluate(() => caches.keys()), [`medley-${version}`], 'one build kept, the new one');
    assert.deepEqual(page.errors, [], 'no console errors');
  } finally {
    await context.close();
    server.close();
    rmSync(copy, { recursive: true, force: true });
    rmSync(profile, { recursive: true, force: true });
  }
}

const session = await start();
try {
  await run(session);
  await installed();
  // The plain closing line test runners' readers know.
  console.log(`browser: ${steps.length} passed, 0 failed`);
} catch (e) {
  console.error(`browser: FAILED at "${steps.at(-1)}": ${e.message}`);
  console.log(`browser: ${steps.length - 1} passed, 1 failed`);
  process.exitCode = 1;
} finally {
  await session.close();
}
