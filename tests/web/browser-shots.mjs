// Pictures of the web build for docs/screens: the menu and a race the built-in player is running on a
// 390x844 phone at ratio 3 (1170x2532, a notch and a home indicator), the menu on a 3:4 tablet, the
// phone turned on its side, and the icon as launchers show it (rounded, and the maskable one in a
// circle and a squircle). Needs build/web (scripts/web --no-serve).
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { start, open, phone, waitFor, webDir } from './phone.mjs';

const screens = fileURLToPath(new URL('../../docs/screens/', import.meta.url));
const notch = async (page) => {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: { top: 47, bottom: 34, left: 0, right: 0 } });
};
const session = await start();
const written = [];
const shoot = async (page, name) => {
  await page.screenshot({ path: join(screens, name) });
  written.push(name);
};
try {
  const context = await session.browser.newContext(phone);
  const menu = await open(context, `${session.base}?seed=2&level=12`, notch);
  await waitFor(menu, 'the banner', (s) => s.frames > 150, 30000);
  await shoot(menu, 'web-menu.png');
  await menu.close();

  const race = await open(context, `${session.base}?autoplay=1&seed=2&level=12`, notch);
  const begun = await waitFor(race, 'the race start', (s) => s.events.press >= 1, 30000);
  await waitFor(race, 'the race under way', (s) => s.frames > begun.frames + 20 && s.events.area >= 4, 60000);
  await shoot(race, 'web-race.png');
  await race.setViewportSize({ width: 844, height: 390 });
  await waitFor(race, 'the pause on turning', (s) => s.paused, 5000);
  await race.waitForTimeout(300);
  await shoot(race, 'web-landscape.png');
  await context.close();

  const tablet = await session.browser.newContext({ ...phone, viewport: { width: 768, height: 1024 }, deviceScaleFactor: 2 });
  const page = await open(tablet, `${session.base}?seed=2&level=12`);
  await waitFor(page, 'the banner', (s) => s.frames > 150, 30000);
  await shoot(page, 'web-tablet.png');
  await tablet.close();

  const icons = await session.browser.newContext({ viewport: { width: 720, height: 260 } });
  const board = await icons.newPage();
  const data = (name) => `data:image/png;base64,${readFileSync(join(webDir, name)).toString('base64')}`;
  await board.setContent(`<body style="margin:0;background:#e8e8e8;display:flex;gap:40px;align-items:center;justify-content:center;height:100vh">
    <img src="${data('icon-512.png')}" width="192" height="192">
    <img src="${data('apple-touch-icon.png')}" width="192" height="192" style="border-radius:50%">
    <img src="${data('apple-touch-icon.png')}" width="192" height="192" style="border-radius:30%"></body>`);
  await shoot(board, 'web-icon.png');
  await icons.close();
  console.log(`shots: ${written.map((n) => join(screens, n)).join(' ')}`);
} finally {
  await session.close();
}
