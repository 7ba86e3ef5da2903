// Pictures of the web build for docs/screens, on a 390x844 phone at ratio 3 (1170x2532, a notch and
// a home indicator): every moment docs/screens/shots.txt lists for `medley shot`, taken from the
// same line as a still of the page (?frames=N and the flags' other page options), as
// web-<name>.png (web-menu and web-race for main-menu and race-level12); then the race's phone
// turned on its side, the menu on a 3:4 tablet, and the icon as launchers show it (rounded, and the
// maskable one in a circle and a squircle). The world is drawn at full scale, as the desktop
// pictures are. Needs build/web (scripts/web --no-serve).
//   node tests/web/browser-shots.mjs [--only NAME,NAME...] [--out DIR]
// --only takes shots.txt names and landscape, tablet, icon; --out writes elsewhere than docs/screens.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { start, open, phone, waitFor, webDir } from './phone.mjs';

const root = fileURLToPath(new URL('../../', import.meta.url));
const option = (flag) => {
  const at = process.argv.indexOf(flag);
  return at > 0 ? process.argv[at + 1] : undefined;
};
const screens = join(root, 'docs', 'screens');
const out = option('--out') || screens;
const renamed = { 'main-menu': 'menu', 'race-level12': 'race' };
const only = option('--only') ? new Set(option('--only').split(',')) : null;
const wanted = (name) => !only || only.has(name);

// A shots.txt line's arguments as the page's address and the store's presets.
function pageOf(name, args) {
  const words = args.trim().split(/\s+/);
  const query = new URLSearchParams({ seed: '1', level: '1', frames: '60', scale: '100' });
  const presets = {};
  for (let i = 0; i < words.length; ++i) {
    const flag = words[i];
    const value = () => {
      if (i + 1 >= words.length) throw new Error(`shots.txt ${name}: ${flag} needs a value`);
      return words[++i];
    };
    if (flag === '--level' || flag === '--seed' || flag === '--frames' || flag === '--reaction') query.set(flag.slice(2), value());
    else if (flag === '--seconds') query.set('frames', String(Math.round(Number(value()) * 60)));
    else if (flag === '--autoplay') query.set('autoplay', '1');
    else if (flag === '--autoplay-ads') query.set('autoplay-ads', '1');
    else if (flag === '--script') query.set('script', readFileSync(join(root, value()), 'utf8'));
    else if (flag === '--set') {
      const [key, v] = value().split('=');
      presets[key] = v;
    } else throw new Error(`shots.txt ${name}: the page has no option for ${flag}`);
  }
  return { query: query.toString(), presets };
}

const moments = readFileSync(join(screens, 'shots.txt'), 'utf8').split('\n')
  .filter((line) => line.trim() && !line.startsWith('#'))
  .map((line) => {
    const [name, args] = line.split('|');
    return { name, file: `web-${renamed[name] || name}.png`, ...pageOf(name, args) };
  });

const notch = async (page) => {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: { top: 47, bottom: 34, left: 0, right: 0 } });
};
const session = await start();
const written = [];
const shoot = async (page, name) => {
  await page.screenshot({ path: join(out, name) });
  written.push(name);
  console.log(`shots: ${name}`);
};
// The still once it holds, a few frames after.
const still = async (page, what) => {
  await waitFor(page, what, (s) => s.held, 15 * 60 * 1000);
  await page.waitForTimeout(300);
};
try {
  for (const m of moments) {
    if (!wanted(m.name) && !(m.name === 'race-level12' && wanted('landscape'))) continue;
    const context = await session.browser.newContext(phone);
    // The store as `medley shot --set` presets it, before the game reads it.
    await context.addInitScript((presets) => {
      for (const [key, value] of Object.entries(presets)) localStorage.setItem(`medley/${key}`, `i:${value}`);
    }, m.presets);
    const page = await open(context, `${session.base}?${m.query}`, notch);
    await still(page, m.name);
    if (wanted(m.name)) await shoot(page, m.file);
    if (m.name === 'race-level12' && wanted('landscape')) {
      await page.setViewportSize({ width: 844, height: 390 });
      await waitFor(page, 'the pause on turning', (s) => s.paused, 5000);
      await page.waitForTimeout(300);
      await shoot(page, 'web-landscape.png');
    }
    await context.close();
  }

  if (wanted('tablet')) {
    const tablet = await session.browser.newContext({ ...phone, viewport: { width: 768, height: 1024 }, deviceScaleFactor: 2 });
    const page = await open(tablet, `${session.base}?${moments.find((m) => m.name === 'main-menu').query}`);
    await still(page, 'the tablet menu');
    await shoot(page, 'web-tablet.png');
    await tablet.close();
  }

  if (wanted('icon')) {
    const icons = await session.browser.newContext({ viewport: { width: 720, height: 260 } });
    const board = await icons.newPage();
    const data = (name) => `data:image/png;base64,${readFileSync(join(webDir, name)).toString('base64')}`;
    await board.setContent(`<body style="margin:0;background:#e8e8e8;display:flex;gap:40px;align-items:center;justify-content:center;height:100vh">
      <img src="${data('icon-512.png')}" width="192" height="192">
      <img src="${data('apple-touch-icon.png')}" width="192" height="192" style="border-radius:50%">
      <img src="${data('apple-touch-icon.png')}" width="192" height="192" style="border-radius:30%"></body>`);
    await shoot(board, 'web-icon.png');
    await icons.close();
  }
  console.log(`shots: ${written.length} written to ${out}`);
} finally {
  await session.close();
}
