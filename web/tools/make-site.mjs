// node make-site.mjs BUILD SITE PAGE [SHOT LEFT,TOP,SIDE]
// Puts the page together in SITE: the page's own files from PAGE, the game (torvane.js,
// torvane.wasm) and its packaged files from BUILD, the icons cut from a screenshot of the
// game (SHOT, the square at LEFT,TOP of SIDE pixels), the service worker with this build's
// version and file list, and a gzipped copy of every file for servers that send them.
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { cropScaled, readPng, writePng } from './png.mjs';

const [build, site, page, shot, crop] = process.argv.slice(2);
if (!build || !site || !page) {
  console.error('usage: node make-site.mjs BUILD SITE PAGE [SHOT LEFT,TOP,SIDE]');
  process.exit(2);
}

fs.rmSync(site, { recursive: true, force: true });
fs.mkdirSync(site, { recursive: true });
for (const name of fs.readdirSync(page))
  if (name !== 'sw.js') fs.copyFileSync(path.join(page, name), path.join(site, name));
for (const name of ['torvane.js', 'torvane.wasm', 'torvane-files.js', 'torvane-files.data'])
  fs.copyFileSync(path.join(build, name), path.join(site, name));

if (shot && fs.existsSync(shot)) {
  const [left, top, side] = (crop || '0,0,0').split(',').map(Number);
  const image = readPng(fs.readFileSync(shot));
  const s = side > 0 ? side : Math.min(image.width, image.height);
  for (const size of [192, 512])
    fs.writeFileSync(path.join(site, `icon-${size}.png`), writePng(cropScaled(image, left, top, s, size)));
} else {
  console.error(`make-site: no screenshot for the icons (${shot || 'none given'}): the page has none`);
}

const files = fs.readdirSync(site).sort();
const hash = crypto.createHash('sha256');
for (const name of files) hash.update(name).update(fs.readFileSync(path.join(site, name)));
const version = hash.digest('hex').slice(0, 16);
const worker = fs
  .readFileSync(path.join(page, 'sw.js'), 'utf8')
  .replace('@VERSION@', version)
  .replace('@FILES@', JSON.stringify(['./', ...files]));
fs.writeFileSync(path.join(site, 'sw.js'), worker);

let total = 0;
for (const name of fs.readdirSync(site)) {
  const gz = zlib.gzipSync(fs.readFileSync(path.join(site, name)), { level: 9 });
  fs.writeFileSync(path.join(site, name + '.gz'), gz);
  total += gz.length;
}
fs.writeFileSync(path.join(site, 'version.txt'), version + '\n');
console.log(`make-site: ${site} version ${version}, ${(total / 1e6).toFixed(2)} MB gzipped`);
