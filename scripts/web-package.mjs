// Finishes a web build folder for hosting: writes the sizes the page's load bar counts against into
// index.html, then sw.js with the build's version (a hash of every other file) and the list of files
// it keeps offline. Run by scripts/web; again after any file in the folder changes.
// Usage: node scripts/web-package.mjs DIR [TEMPLATE_DIR]
import { createHash } from 'node:crypto';
import { readFileSync, readdirSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const [dir = 'build/web', templates = join(dirname(fileURLToPath(import.meta.url)), '..', 'src', 'app', 'web')] =
  process.argv.slice(2);

const page = join(dir, 'index.html');
const sizes = Object.fromEntries(['app.js', 'app.wasm', 'app.data'].map((f) => [f, readFileSync(join(dir, f)).length]));
writeFileSync(page, readFileSync(page, 'utf8').replace(/\/\*SIZES\*\/\{[^}]*\}/, `/*SIZES*/${JSON.stringify(sizes)}`));

const files = readdirSync(dir).filter((f) => f !== 'sw.js' && !f.startsWith('.')).sort();
const hash = createHash('sha256');
for (const f of files) hash.update(f).update('\0').update(readFileSync(join(dir, f)));
const version = hash.digest('hex').slice(0, 16);
const worker = readFileSync(join(templates, 'sw.js'), 'utf8')
  .replace("'__VERSION__'", `'${version}'`)
  .replace('__FILES__', JSON.stringify(files));
writeFileSync(join(dir, 'sw.js'), worker);
console.log(`web: ${files.length} files, version ${version}`);
