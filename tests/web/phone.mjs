// What the browser test and the figures share: a loopback server for build/web, Debian's chromium
// headless through playwright-core, and a page the size of a phone.
import { execFileSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import { dirname, join } from 'node:path';
import { chromium } from 'playwright-core';
import { serve } from '../../scripts/serve-web.mjs';

const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
export const webDir = join(root, 'build', 'web');
export const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };

export const executablePath = () => execFileSync('which', ['chromium']).toString().trim();

export async function start(dir = webDir) {
  const server = await serve(dir);
  const browser = await chromium.launch({ executablePath: executablePath(), headless: true });
  const base = `http://127.0.0.1:${server.address().port}/`;
  return {
    base,
    browser,
    async close() {
      await browser.close();
      server.close();
    },
  };
}

// A page that remembers every console error and uncaught exception; `before` runs on the page
// before it goes to the address (device overrides).
export async function open(context, url, before) {
  const page = await context.newPage();
  page.errors = [];
  page.on('console', (m) => { if (m.type() === 'error') page.errors.push(m.text()); });
  page.on('pageerror', (e) => page.errors.push(String(e)));
  if (before) await before(page);
  await page.goto(url);
  return page;
}

// A named UI object's rectangle in the page's CSS pixels ({x, y, width, height}), or null.
export async function rectOf(page, name) {
  return page.evaluate((name) => {
    const r = JSON.parse(UTF8ToString(Module._medley_rect(allocateUTF8(name))));
    if (!r) return null;
    const box = document.getElementById('canvas').getBoundingClientRect();
    return { x: box.x + r[0], y: box.y + r[1], width: r[2], height: r[3] };
  }, name);
}

export async function centreOf(page, name) {
  const r = await rectOf(page, name);
  if (!r) throw new Error(`no ${name} on the page`);
  return { x: r.x + r.width / 2, y: r.y + r.height / 2 };
}

// The game's own report (frames, level, panel, ...); null until it has started.
export async function status(page) {
  return page.evaluate(() => {
    if (typeof Module === 'undefined' || !Module.calledRun) return null;
    const text = UTF8ToString(Module._medley_status());
    return text === '{}' ? null : JSON.parse(text);
  });
}

export async function waitFor(page, what, test, timeoutMs) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const s = await status(page);
    if (s && test(s)) return s;
    if (page.errors.length) throw new Error(`console error while waiting for ${what}: ${page.errors.join(' | ')}`);
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}; last status ${JSON.stringify(s)}`);
    await page.waitForTimeout(100);
  }
}

// Colour counts of the canvas as drawn in the coming animation frame, by 0xRRGGBB.
export async function canvasColours(page) {
  return page.evaluate(() => new Promise((done) => requestAnimationFrame(() => {
    const c = document.getElementById('canvas');
    const copy = document.createElement('canvas');
    copy.width = c.width;
    copy.height = c.height;
    const g = copy.getContext('2d');
    g.drawImage(c, 0, 0);
    const d = g.getImageData(0, 0, c.width, c.height).data;
    const counts = {};
    for (let i = 0; i < d.length; i += 4 * 7) {
      const key = (d[i] << 16) | (d[i + 1] << 8) | d[i + 2];
      counts[key] = (counts[key] || 0) + 1;
    }
    done({ counts, samples: Math.ceil(d.length / 28), width: c.width, height: c.height });
  })));
}

// The canvas's colours (0xRRGGBB) at these points in CSS pixels, as drawn in the coming animation frame.
export async function coloursAt(page, points) {
  return page.evaluate((points) => new Promise((done, fail) => requestAnimationFrame(() => {
    try {
      const c = document.getElementById('canvas');
      const box = c.getBoundingClientRect();
      const copy = document.createElement('canvas');
      copy.width = c.width;
      copy.height = c.height;
      const g = copy.getContext('2d');
      g.drawImage(c, 0, 0);
      done(points.map(([x, y]) => {
        const px = Math.min(c.width - 1, Math.floor(((x - box.x) * c.width) / box.width));
        const py = Math.min(c.height - 1, Math.floor(((y - box.y) * c.height) / box.height));
        const d = g.getImageData(px, py, 1, 1).data;
        return (d[0] << 16) | (d[1] << 8) | d[2];
      }));
    } catch (e) {
      fail(e);
    }
  })), points);
}
