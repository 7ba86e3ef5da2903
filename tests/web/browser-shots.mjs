// Pictures of the web build at a phone's size (390x844 CSS pixels at ratio 3) for docs/screens:
// the menu, and a race the built-in player is running. Needs build/web (scripts/web --no-serve).
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { start, open, phone, waitFor } from './phone.mjs';

const screens = fileURLToPath(new URL('../../docs/screens/', import.meta.url));
const session = await start();
try {
  const context = await session.browser.newContext(phone);
  const menu = await open(context, `${session.base}?seed=2&level=12`);
  await waitFor(menu, 'the banner', (s) => s.frames > 150, 30000);
  await menu.screenshot({ path: join(screens, 'web-menu.png') });
  await menu.close();

  const race = await open(context, `${session.base}?autoplay=1&seed=2&level=12`);
  const begun = await waitFor(race, 'the race start', (s) => s.events.press >= 1, 30000);
  await waitFor(race, 'the race under way', (s) => s.frames > begun.frames + 20 && s.events.area >= 4, 60000);
  await race.screenshot({ path: join(screens, 'web-race.png') });
  await context.close();
  console.log(`shots: ${join(screens, 'web-menu.png')} ${join(screens, 'web-race.png')}`);
} finally {
  await session.close();
}
