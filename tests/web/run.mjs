// node --experimental-websocket tests/web/run.mjs SITE [DESKTOP_BINARY]
// The browser build in a real browser: headless Chromium (WebGL2 on SwiftShader) driven
// through the DevTools protocol, the page served on 127.0.0.1. Prints one line per check and
// exits 1 if any failed; the server and every browser are stopped whatever happens.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { Browser } from './browser.mjs';
import { serve } from '../../web/serve.mjs';
import { readPng } from '../../web/tools/png.mjs';

const [site, desktop] = process.argv.slice(2);
if (!site || !fs.existsSync(path.join(site, 'index.html'))) {
  console.error('usage: run.mjs SITE [DESKTOP_BINARY] (SITE: the built page, build-web/game/site)');
  process.exit(2);
}

const kBootSeconds = 60; // a cold start on SwiftShader, two cores, a busy machine
const kStageClearSeconds = 300;
const kMenuLine = /^\d+\.\d{3} scene 01\.Menu$/;
const delay = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

const inputs = fs.mkdtempSync(path.join(os.tmpdir(), 'torvane-web-inputs-'));
const server = await serve(site, { extra: inputs });
const origin = `http://127.0.0.1:${server.address().port}`;
const browsers = [];
const results = [];

async function check(name, body) {
  const started = Date.now();
  try {
    await body();
    results.push(true);
    console.log(`ok   ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  } catch (error) {
    results.push(false);
    console.log(`FAIL ${name}: ${error.message}`);
  }
}

function expect(condition, message) {
  if (!condition) throw new Error(message);
}

async function launch(options) {
  const browser = await Browser.launch(options);
  browsers.push(browser);
  return browser;
}

async function openPage(browser, { width = 1280, height = 720, ratio = 1, mobile = false } = {}) {
  const page = await browser.newPage();
  await page.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: ratio, mobile });
  if (mobile) await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  return page;
}

const traceLines = (page) => page.consoleText('log').filter((t) => /^\d+\.\d{3} /.test(t));

async function waitForMenu(page) {
  await page.waitFor('the menu scene', (l) => l.type === 'log' && kMenuLine.test(l.text), kBootSeconds * 1000);
}

// A button the player could press now, by its object's name, in page pixels.
async function pressableButton(page, name) {
  return page.waitFor(`${name} on screen`, `(() => { const b = torvane.button(${JSON.stringify(name)});
    return b && b.pressable && b.reached && b.width > 0 ? b : null; })()`, 20000);
}

async function tapButton(page, name) {
  const b = await pressableButton(page, name);
  await page.tap(b.x + b.width / 2, b.y + b.height / 2);
  return b;
}

function pixelAt(image, x, y) {
  const i = (Math.round(y) * image.width + Math.round(x)) * 4;
  return [image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]];
}

try {
  const browser = await launch();
  const page = await openPage(browser);

  await check('the menu appears, drawn', async () => {
    await page.navigate(`${origin}/`);
    await waitForMenu(page);
    const newGame = await pressableButton(page, 'ButtonNewGame');
    await delay(1000); // the menu's fade-in
    const image = readPng(await page.screenshot());
    expect(image.width === 1280 && image.height === 720, `screenshot is ${image.width}x${image.height}`);
    // The title's red and the New Game button's red, where the game says the button is.
    let red = 0;
    let black = 0;
    let samples = 0;
    const colours = new Set();
    for (let p = 0; p < image.width * image.height; p += 7) {
      const [r, g, b] = [image.rgba[p * 4], image.rgba[p * 4 + 1], image.rgba[p * 4 + 2]];
      ++samples;
      if (r > 150 && g < 60 && b < 60) ++red;
      if (r < 8 && g < 8 && b < 8) ++black;
      colours.add((r >> 4) * 256 + (g >> 4) * 16 + (b >> 4));
    }
    expect(colours.size > 20, `the screenshot is nearly blank (${colours.size} colours)`);
    expect(red > 300, `no red of the title and New Game button (${red} samples)`);
    // Behind the interface the menu's 3D scene: no screen left black.
    expect(black < samples * 0.3, `${Math.round((100 * black) / samples)} % of the menu is black: no 3D scene`);
    const [r, g, b] = pixelAt(image, newGame.x + 12, newGame.y + newGame.height / 2);
    expect(r > 100 && r > 2 * g && r > 2 * b, `ButtonNewGame's left edge is ${r},${g},${b}, not its red`);
    const logLines = page.consoleText('info');
    expect(logLines.some((t) => /^0\.000 I \[App\] page 1280x720 \(1280x720 pixels\), /.test(t)),
      'no "[App] page 1280x720 (1280x720 pixels)" log line');
  });

  await check('touches on ButtonNewGame then ButtonPopupYes start the opening cut-scene', async () => {
    await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    await tapButton(page, 'ButtonNewGame');
    await tapButton(page, 'ButtonPopupYes');
    await page.waitFor('the opening cut-scene', (l) => /^\d+\.\d{3} scene 02\.Cinematic_Start 1$/.test(l.text), 20000);
  });

  await check('the chosen language and graphics level survive a reload', async () => {
    await page.navigate(`${origin}/`);
    await waitForMenu(page);
    await tapButton(page, 'ButtonLangKR');
    await page.waitFor('Korean stored', (l) => / store\.set Language string KR$/.test(l.text), 10000);
    await tapButton(page, 'ButtonSetting');
    await tapButton(page, 'ButtonGraphic0');
    await page.waitFor('graphics level 0 stored', (l) => / store\.set Graphics int 0$/.test(l.text), 10000);
    await page.waitFor('the save copied to IndexedDB', '!torvane.saving()', 10000);
    await page.reload();
    await waitForMenu(page);
    await pressableButton(page, 'ButtonNewGame');
    const trace = traceLines(page);
    const language = trace.find((t) => / store\.set Language string /.test(t));
    const graphics = trace.find((t) => / store\.set Graphics int /.test(t));
    expect(language && language.endsWith(' KR'), `after the reload the language is "${language}"`);
    expect(graphics && graphics.endsWith(' 0'), `after the reload the graphics level is "${graphics}"`);
    expect(!page.consoleText().some((t) => /no stored language/.test(t)), 'the reload found no stored language');
  });

  await check('a store button opens its address in a new tab', async () => {
    // The page's first tap goes full screen, which takes the tap's leave to open windows.
    await page.tap(640, 20);
    await delay(300);
    await tapButton(page, 'ButtonMoreGames');
    const line = await page.waitFor('the url trace', (l) => /^\d+\.\d{3} url https?:\/\/\S+$/.test(l.text), 10000);
    const address = line.text.split(' ')[2];
    const end = Date.now() + 10000;
    for (;;) {
      const targets = await (await fetch(`http://127.0.0.1:${browser.port}/json/list`)).json();
      const tab = targets.find((t) => t.type === 'page' && t.url.startsWith(address.replace(/\/$/, '')));
      if (tab) {
        // Closed again, and the game's page in front: a tab behind others is slowed down.
        await fetch(`http://127.0.0.1:${browser.port}/json/close/${tab.id}`);
        await page.send('Page.bringToFront');
        break;
      }
      expect(Date.now() < end, `no tab opened at ${address}: ${targets.map((t) => t.url).join(', ')}`);
      await delay(200);
    }
  });

  await check('a page put away suspends the game, and shown again resumes it', async () => {
    await page.evaluate(`dispatchEvent(new PageTransitionEvent('pagehide', { persisted: true }))`);
    await page.waitFor('the suspension', (l) => /\[App\] suspended: the window went to the background$/.test(l.text), 10000);
    const frozen = await page.evaluate('performance.now()');
    const before = page.console.length;
    await delay(1000);
    const during = page.console.slice(before).filter((l) => /^\d+\.\d{3} /.test(l.text));
    await page.evaluate(`dispatchEvent(new PageTransitionEvent('pageshow', { persisted: true }))`);
    await page.waitFor('the resumption', (l) => /\[App\] resumed$/.test(l.text), 10000);
    const times = new Set(during.map((l) => l.text.split(' ')[0]));
    expect(times.size <= 1, `game time ran on while suspended (${[...times].join(', ')}) after ${frozen}`);
  });

  await check('once loaded, the page plays offline', async () => {
    await page.waitFor('the offline copy', `navigator.serviceWorker.ready.then((r) => !!r.active && !!navigator.serviceWorker.controller)`, 60000);
    await page.send('Network.enable');
    await page.send('Network.emulateNetworkConditions', { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    try {
      await page.reload();
      await waitForMenu(page);
      await pressableButton(page, 'ButtonNewGame');
    } finally {
      await page.send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    }
  });

  await check('a new version served replaces the offline copy', async () => {
    // A copy of the site of its own, changed as a new build would change it.
    const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'torvane-web-site-'));
    const other = await serve(copy);
    try {
      fs.cpSync(site, copy, { recursive: true });
      const at = `http://127.0.0.1:${other.address().port}`;
      const p = await openPage(browser, { width: 640, height: 360 });
      await p.navigate(`${at}/`);
      await p.waitFor('the first offline copy', `window.torvane && navigator.serviceWorker.ready.then((r) => !!r.active)`, 60000);
      const oldVersion = fs.readFileSync(path.join(copy, 'version.txt'), 'utf8').trim();
      const write = (name, text) => {
        fs.writeFileSync(path.join(copy, name), text);
        fs.writeFileSync(path.join(copy, name + '.gz'), zlib.gzipSync(text));
      };
      write('page.css', fs.readFileSync(path.join(copy, 'page.css'), 'utf8') + '\n/* next build */\n');
      write('sw.js', fs.readFileSync(path.join(copy, 'sw.js'), 'utf8').replace(oldVersion, 'next-build'));
      await p.reload();
      await p.waitFor('only the new copy kept', `caches.keys().then((k) => k.length === 1 && k[0] === 'torvane-next-build')`, 60000);
      await p.reload();
      await p.waitFor('the new file served from it', `window.torvane && caches.match('page.css').then((r) => r && r.text()).then((t) => !!t && t.includes('next build'))`, 30000);
      await p.close();
    } finally {
      other.close();
      fs.rmSync(copy, { recursive: true, force: true });
    }
  });

  await check('a phone (844x390 at ratio 3) gets the interface inside its screen', async () => {
    const phone = await openPage(browser, { width: 844, height: 390, ratio: 3, mobile: true });
    await phone.navigate(`${origin}/`);
    await waitForMenu(phone);
    await pressableButton(phone, 'ButtonNewGame');
    expect(phone.consoleText('info').some((t) => /\[App\] page 844x390 \(2532x1170 pixels\)/.test(t)),
      'the canvas is not drawn at 2532x1170');
    const buttons = await phone.evaluate('torvane.buttons()');
    expect(buttons.length >= 5, `only ${buttons.length} buttons`);
    for (const b of buttons)
      expect(b.x >= 0 && b.y >= 0 && b.x + b.width <= 844.5 && b.y + b.height <= 390.5 && b.width > 0,
        `${b.name} is at ${b.x},${b.y} ${b.width}x${b.height}, outside 844x390`);
    // Held upright, it asks to be turned.
    await phone.send('Emulation.setDeviceMetricsOverride', { width: 390, height: 844, deviceScaleFactor: 3, mobile: true });
    await phone.waitFor('the "turn your phone" card', `getComputedStyle(document.getElementById('rotate')).display === 'flex'`, 5000);
    await phone.close();
  });

  await check('an autoplay run of 11.Stage1 reaches its stage clear, with the desktop\'s trace', async () => {
    const options = 'scene=11.Stage1&autoplay&seed=3&fixed-dt=0.0166667&device-language=English';
    // From a first start, as every headless run on the desktop is, and without Web Audio: which
    // of the sound manager's players is free depends on how far a real device has played, so
    // its sound, sound-dropped and play lines follow the device; with none the game plays
    // silent, timing each clip by its length as headless does.
    await page.navigate('about:blank'); // nothing else running beside it
    await page.send('Storage.clearDataForOrigin', { origin, storageTypes: 'all' });
    const run = await openPage(browser, { width: 640, height: 360 });
    await run.send('Page.addScriptToEvaluateOnNewDocument', {
      source: 'delete window.AudioContext; delete window.webkitAudioContext;',
    });
    await run.navigate(`${origin}/?${options}`);
    const clear = await run.waitFor('the next stage after the clear', (l) => /^\d+\.\d{3} scene 11\.Stage2$/.test(l.text),
      kStageClearSeconds * 1000);
    expect(run.consoleText('warning').some((t) => /\[AudioSystem\] no audio device/.test(t)),
      'the page without Web Audio did not play silent');
    await run.close(); // its console stays, for the comparison
    if (!desktop) return;
    // The same options headless on the desktop, up to the same moment.
    const until = Number(clear.text.split(' ')[0]);
    const file = path.join(inputs, 'desktop.trace');
    execFileSync(desktop, ['--headless', '--scene', '11.Stage1', '--autoplay', '--seed', '3', '--fixed-dt', '0.0166667',
      '--device-language', 'English', '--seconds', String(until + 0.001), '--trace', file, '--log', path.join(inputs, 'log')]);
    const theirs = fs.readFileSync(file, 'utf8').split('\n').filter(Boolean);
    const ours = traceLines(run).filter((t) => Number(t.split(' ')[0]) <= until);
    const mine = theirs.filter((t) => Number(t.split(' ')[0]) <= until);
    const first = mine.findIndex((t, i) => ours[i] !== t);
    expect(first < 0 && ours.length === mine.length,
      `the traces part at line ${first + 1}: desktop "${mine[first]}", browser "${ours[first]}"`);
  });

  await check('an input script served beside the page plays', async () => {
    fs.writeFileSync(path.join(inputs, 'menu.input'), 'at 2.5 press ButtonSetting\nat 3 quit\n');
    const run = await openPage(browser, { width: 640, height: 360 });
    await run.navigate(`${origin}/?input=menu.input&fixed-dt=0.0166667`);
    await run.waitFor('the script\'s quit', (l) => /\[App\] stopped after \d+ frames: quit command$/.test(l.text),
      kBootSeconds * 1000);
    expect(run.consoleText('log').some((t) => /^2\.5\d\d sound Button$/.test(t)), 'the scripted press made no sound');
    expect((await run.evaluate('torvane.ended')) === 0, 'the page was not told the run ended with 0');
    await run.close();
  });

  await check('a bad option in the address is told on the page, in the command line\'s words', async () => {
    const bad = await openPage(browser, { width: 640, height: 360 });
    await bad.navigate(`${origin}/?fixed-dt=5`);
    const text = await bad.waitFor('the message', `(() => { const e = document.getElementById('problem');
      return e && getComputedStyle(e).display !== 'none' && document.getElementById('problem-text').textContent; })()`, kBootSeconds * 1000);
    expect(/--fixed-dt/.test(text) && /torvane --help lists the options/.test(text), `the message reads "${text}"`);
    expect((await bad.evaluate('torvane.ended')) === 2, 'the page was not told exit code 2');
    await bad.close();
  });

  await check('without WebGL2 the page says so', async () => {
    const plain = await launch({ args: ['--disable-webgl2'] });
    const p = await openPage(plain);
    await p.navigate(`${origin}/`);
    const text = await p.waitFor('the message', `(() => { const e = document.getElementById('problem');
      return e && getComputedStyle(e).display !== 'none' && document.getElementById('problem-text').textContent; })()`, 20000);
    expect(/WebGL2/.test(text), `the message reads "${text}"`);
  });
  await check('WebGL reported no errors on any page', async () => {
    const errors = browsers.flatMap((b) => b.pages).flatMap((p) => p.consoleText('browser')).filter((t) => /GL_INVALID|WebGL: /.test(t));
    expect(errors.length === 0, `${errors.length} errors, the first: ${errors[0]}`);
  });
} finally {
  for (const b of browsers) await b.close();
  server.close();
  fs.rmSync(inputs, { recursive: true, force: true });
}

const failed = results.filter((r) => !r).length;
console.log(failed ? `${failed} of ${results.length} browser checks failed` : `all ${results.length} browser checks passed`);
console.log(`browser: ${results.length - failed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
