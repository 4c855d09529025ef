// node --experimental-websocket web/tools/browser-shot.mjs SITE OUT.png [QUERY] [SECONDS] [WIDTHxHEIGHT]
// A picture of the game as headless Chromium shows it: the page at SITE served on 127.0.0.1
// with the address's options QUERY, taken SECONDS after the first frame.
import fs from 'node:fs';
import { Browser } from '../../tests/web/browser.mjs';
import { serve } from '../serve.mjs';

const [site, out, query = '', seconds = '4', size = '1280x720'] = process.argv.slice(2);
if (!site || !out) {
  console.error('usage: browser-shot.mjs SITE OUT.png [QUERY] [SECONDS] [WIDTHxHEIGHT]');
  process.exit(2);
}
const [width, height] = size.split('x').map(Number);
const server = await serve(site);
const browser = await Browser.launch();
try {
  const page = await browser.newPage();
  await page.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: 1, mobile: false });
  await page.navigate(`http://127.0.0.1:${server.address().port}/${query ? '?' + query : ''}`);
  await page.waitFor('the first frame', 'window.torvane && (torvane.startedAt !== null || torvane.problem)', 60000);
  await new Promise((resolve) => setTimeout(resolve, Number(seconds) * 1000));
  fs.writeFileSync(out, await page.screenshot());
  const problems = page.console.filter((l) => l.type === 'error' || l.type === 'browser');
  for (const l of problems.slice(0, 10)) console.error(`${l.type}: ${l.text}`);
} finally {
  await browser.close();
  server.close();
}
