// node --experimental-websocket bench/web/measure.mjs SITE [--skip-fps] [--skip-load]
// The browser build's figures in headless Chromium (SwiftShader: a floor, not a phone):
// frames per second of stage 3 with the bot at quality 1 and 5, the time from navigation to
// the first frame and to the menu (loopback, then 4x CPU slowdown, 12 Mbit/s and 40 ms),
// what the page downloads (gzipped, as served) and the tab's memory.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { Browser } from '../../tests/web/browser.mjs';
import { serve } from '../../web/serve.mjs';

const site = process.argv[2];
const skip = new Set(process.argv.slice(3));
if (!site) {
  console.error('usage: measure.mjs SITE [--skip-fps] [--skip-load]');
  process.exit(2);
}
// The input scripts of the fps runs, served beside the page.
const scripts = fs.mkdtempSync(path.join(os.tmpdir(), 'torvane-web-bench-'));
const server = await serve(site, { extra: scripts });
const origin = `http://127.0.0.1:${server.address().port}`;
const delay = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const width = 1280;
const height = 720;

async function withPage(body) {
  const browser = await Browser.launch({ width, height });
  try {
    const page = await browser.newPage();
    await page.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: 1, mobile: false });
    return await body(page, browser);
  } finally {
    await browser.close();
  }
}

async function waitLine(page, pattern, seconds) {
  return page.waitFor(String(pattern), (l) => pattern.test(l.text), seconds * 1000);
}

// Frames the page shows per second, counted over `seconds` by the browser's own frame callback.
async function framesPerSecond(page, seconds) {
  return page.evaluate(`new Promise((resolve) => {
    let frames = 0;
    const start = performance.now();
    const tick = () => { ++frames; if (performance.now() - start < ${seconds * 1000}) requestAnimationFrame(tick);
      else resolve(frames / ((performance.now() - start) / 1000)); };
    requestAnimationFrame(tick);
  })`);
}

// Stage 3 with the bot at the menu's graphics choice (0: quality 1, 2: quality 5). Only the
// menu applies the choice, so the run starts there: a script picks the level and Continue,
// and the testers' key C clears stages 1 and 2 while the bot plays on.
async function stageFps(choice) {
  const name = `quality-${choice}.input`;
  fs.writeFileSync(path.join(scripts, name), [
    'at 2.05 press ButtonSetting', `at 2.1 press ButtonGraphic${choice}`, 'at 2.15 press ButtonSettingClose',
    'at 2.2 press ButtonContinue', 'at 7 key C', 'at 20 key C', ''].join('\n'));
  return withPage(async (page) => {
    await page.navigate(`${origin}/?autoplay&seed=1&input=${name}`);
    await waitLine(page, /^\d+\.\d{3} scene 11\.Stage3$/, 300);
    const quality = page.consoleText('log').filter((t) => / quality \d$/.test(t)).pop();
    await delay(5000); // into the fight
    const fps = await framesPerSecond(page, 10);
    return { quality: quality.split(' ').pop(), fps };
  });
}

function consoleTime(page, pattern) {
  const line = page.console.find((l) => pattern.test(l.text));
  return line ? line.at : null;
}

// Navigation to the first frame and to the menu, with a fresh profile (nothing cached).
async function load(throttled) {
  return withPage(async (page, browser) => {
    await page.send('Network.enable');
    await page.send('Network.setCacheDisabled', { cacheDisabled: true });
    let bytes = 0;
    const requests = {};
    page.listeners.add((m) => {
      if (m.method === 'Network.loadingFinished') bytes += m.params.encodedDataLength;
      if (m.method === 'Network.requestWillBeSent') {
        const name = new URL(m.params.request.url).pathname.slice(1) || 'index.html';
        requests[name] = (requests[name] || 0) + 1;
      }
    });
    if (throttled) {
      await page.send('Emulation.setCPUThrottlingRate', { rate: 4 });
      await page.send('Network.emulateNetworkConditions', {
        offline: false,
        latency: 40,
        downloadThroughput: (12e6 / 8) | 0,
        uploadThroughput: (12e6 / 8) | 0,
      });
    }
    const start = Date.now();
    await page.navigate(`${origin}/`);
    await page.waitFor('the first frame', 'window.torvane && torvane.startedAt !== null', 120000);
    const firstFrame = Date.now() - start;
    await waitLine(page, / scene 01\.Menu$/, 120);
    await page.evaluate('new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)))');
    const menuFrame = consoleTime(page, / scene 01\.Menu$/) - start;
    const heap = await page.send('Performance.enable').then(() => page.send('Performance.getMetrics'));
    const metric = (name) => heap.metrics.find((m) => m.name === name)?.value || 0;
    const wasm = await page.evaluate('Module.HEAP8 ? Module.HEAP8.length : 0');
    const rss = processMemory(browser);
    const phases = await loadPhases(page, start);
    return { firstFrame, menuFrame, bytes, jsHeap: metric('JSHeapTotalSize'), wasm, rss, phases, requests };
  });
}

// Where the time to the first frame goes, in ms since the navigation was asked for: when each
// of the game's files started and finished arriving (the page's own resource timing), when the
// code was compiled and every file was in (the page's readyAt), and the first frame.
async function loadPhases(page, start) {
  const timing = await page.evaluate(`JSON.stringify({
    origin: performance.timeOrigin, page: performance.getEntriesByType('navigation')[0].responseEnd,
    ready: torvane.readyAt, frame: torvane.startedAt,
    files: performance.getEntriesByType('resource').map((e) => [e.name.split('/').pop(), e.startTime, e.responseEnd]) })`);
  const t = JSON.parse(timing);
  const at = (ms) => Math.round(t.origin + ms - start);
  const files = {};
  for (const [name, from, to] of t.files)
    if (/^(torvane|page\.js)/.test(name)) files[name] = [at(from), at(to)];
  return { page: at(t.page), files, ready: at(t.ready), frame: at(t.frame) };
}

// What each kind of the package's files weighs, gzipped one by one (the package goes out as one
// gzipped file, so the kinds add up to a little more than the whole).
function packageKinds() {
  const list = fs.readFileSync(path.join(site, 'torvane-files.js'), 'utf8');
  const data = fs.readFileSync(path.join(site, 'torvane-files.data'));
  const kinds = {};
  for (const m of list.matchAll(/"filename": "([^"]+)", "start": (\d+), "end": (\d+)/g)) {
    const name = m[1];
    const kind = /\.(ttf|otf)$/.test(name) ? 'fonts' : name.split('/')[1];
    const bytes = zlib.gzipSync(data.subarray(Number(m[2]), Number(m[3])), { level: 9 }).length;
    kinds[kind] = kinds[kind] || { files: 0, bytes: 0 };
    kinds[kind].files += 1;
    kinds[kind].bytes += bytes;
  }
  return kinds;
}

// The resident memory of the browser's processes by kind (renderer: the tab; gpu: SwiftShader).
function processMemory(browser) {
  const out = execFileSync('ps', ['-o', 'rss=,args=', '-g', String(browser.child.pid)], { encoding: 'utf8' });
  const kinds = {};
  for (const line of out.trim().split('\n')) {
    const [rss, ...args] = line.trim().split(/\s+/);
    const type = (/--type=(\S+)/.exec(args.join(' ')) || [, 'browser'])[1];
    kinds[type] = (kinds[type] || 0) + Number(rss) * 1024;
  }
  return kinds;
}

function downloadSize() {
  const page = ['index.html', 'page.css', 'page.js', 'manifest.webmanifest', 'icon-192.png', 'sw.js',
    'torvane-files.js', 'torvane-files.data', 'torvane.js', 'torvane.wasm'];
  const sizes = {};
  for (const name of page) sizes[name] = fs.statSync(path.join(site, name + '.gz')).size;
  return sizes;
}

const mb = (n) => (n / 1e6).toFixed(2) + ' MB';
try {
  const sizes = downloadSize();
  const total = Object.values(sizes).reduce((a, b) => a + b, 0);
  console.log(`download, gzipped: ${mb(total)} in all`);
  for (const [name, size] of Object.entries(sizes)) console.log(`  ${name}: ${mb(size)}`);
  for (const [kind, k] of Object.entries(packageKinds()))
    console.log(`  in torvane-files.data, ${kind}: ${k.files} files, ${mb(k.bytes)} gzipped one by one`);
  if (!skip.has('--skip-load')) {
    for (const throttled of [false, true]) {
      const r = await load(throttled);
      console.log(`${throttled ? '4x CPU, 12 Mbit/s, 40 ms' : 'loopback'}: first frame ${(r.firstFrame / 1000).toFixed(2)} s, ` +
        `menu ${(r.menuFrame / 1000).toFixed(2)} s, ${mb(r.bytes)} transferred`);
      const files = Object.entries(r.phases.files).map(([n, [a, b]]) => `${n} ${a}-${b}`).join(', ');
      console.log(`  ms from navigation: index.html in ${r.phases.page}, ${files}; code and files in ${r.phases.ready}, first frame ${r.phases.frame}`);
      const again = Object.entries(r.requests).filter(([, n]) => n > 1).map(([name, n]) => `${name} ${n}x`);
      if (again.length) console.log(`  asked for more than once: ${again.join(', ')}`);
      if (!throttled)
        console.log(`memory at the menu: wasm ${mb(r.wasm)}, JS heap ${mb(r.jsHeap)}, processes ` +
          Object.entries(r.rss).map(([k, v]) => `${k} ${mb(v)}`).join(', '));
    }
  }
  if (!skip.has('--skip-fps'))
    for (const choice of [0, 2]) {
      const r = await stageFps(choice);
      console.log(`stage 3 with the bot, quality ${r.quality}, ${width}x${height}: ${r.fps.toFixed(1)} frames/s`);
    }
} finally {
  server.close();
  fs.rmSync(scripts, { recursive: true, force: true });
}
