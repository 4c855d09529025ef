// Headless Chromium driven through the DevTools protocol, with node's built-ins only
// (node --experimental-websocket on node 20). One browser per run, in a fresh profile
// folder; everything it started is stopped by close(), also when a test fails.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

export function findChromium() {
  if (process.env.TORVANE_CHROMIUM) return process.env.TORVANE_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter))
    for (const name of ['chromium', 'chromium-browser', 'google-chrome'])
      if (fs.existsSync(path.join(dir, name))) return path.join(dir, name);
  throw new Error('no chromium on PATH (or set TORVANE_CHROMIUM)');
}

function delay(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

// One page's session: commands, events and the console lines it wrote.
class Page {
  constructor(socket) {
    this.socket = socket;
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = new Set();
    this.console = []; // {type, text, at}
    socket.addEventListener('message', (event) => this.receive(JSON.parse(event.data)));
  }

  receive(message) {
    if (message.id && this.pending.has(message.id)) {
      const { resolve, reject, method } = this.pending.get(message.id);
      this.pending.delete(message.id);
      if (message.error) reject(new Error(`${method}: ${message.error.message}`));
      else resolve(message.result);
      return;
    }
    if (message.method === 'Runtime.consoleAPICalled') {
      const text = message.params.args.map((a) => (a.value !== undefined ? String(a.value) : a.description || '')).join(' ');
      this.console.push({ type: message.params.type, text, at: Date.now() });
    } else if (message.method === 'Log.entryAdded') {
      // The browser's own lines (WebGL errors, failed loads), kept apart from the page's.
      this.console.push({ type: 'browser', text: message.params.entry.text, at: Date.now() });
    }
    for (const listener of this.listeners) listener(message);
  }

  send(method, params = {}) {
    const id = this.nextId++;
    return new Promise((resolve, reject) => {
      this.pending.set(id, { resolve, reject, method });
      this.socket.send(JSON.stringify({ id, method, params }));
    });
  }

  async evaluate(expression) {
    const result = await this.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
    if (result.exceptionDetails)
      throw new Error(`evaluate ${expression}: ${result.exceptionDetails.exception?.description || result.exceptionDetails.text}`);
    return result.result.value;
  }

  // Waits until test() is true of the page (an expression) or of a console line (a function).
  // An expression that cannot be evaluated yet (the page is loading or reloading, or has not
  // defined what it reads) counts as not yet; its error is told if the wait runs out.
  async waitFor(what, test, timeoutMs) {
    const end = Date.now() + timeoutMs;
    let lastError = null;
    for (;;) {
      if (typeof test === 'function') {
        const line = this.console.find((l) => test(l));
        if (line) return line;
      } else {
        try {
          const value = await this.evaluate(test);
          if (value) return value;
          lastError = null;
        } catch (error) {
          lastError = error;
        }
      }
      if (Date.now() > end) {
        const tail = this.console.slice(-15).map((l) => `  ${l.type}: ${l.text}`).join('\n');
        const why = lastError ? ` (${lastError.message})` : '';
        throw new Error(`timed out after ${timeoutMs / 1000} s waiting for ${what}${why}; last console lines:\n${tail}`);
      }
      await delay(100);
    }
  }

  consoleText(type) {
    return this.console.filter((l) => !type || l.type === type).map((l) => l.text);
  }

  // The console is emptied exactly where the old document's lines end: at the protocol's
  // executionContextsCleared, which comes after every line the old page wrote.
  async leave(command, params) {
    const cleared = new Promise((resolve) => {
      const timer = setTimeout(done, 15000);
      const listener = (m) => {
        if (m.method === 'Runtime.executionContextsCleared') done();
      };
      const self = this;
      function done() {
        clearTimeout(timer);
        self.listeners.delete(listener);
        self.console = [];
        resolve();
      }
      this.listeners.add(listener);
    });
    await this.send(command, params);
    await cleared;
  }

  navigate(url) {
    return this.leave('Page.navigate', { url });
  }

  reload() {
    return this.leave('Page.reload', {});
  }

  async screenshot() {
    const { data } = await this.send('Page.captureScreenshot', { format: 'png' });
    return Buffer.from(data, 'base64');
  }

  // A finger down and up at a page point, as a phone's touch screen sends it.
  async tap(x, y) {
    const point = { x, y, id: 1, radiusX: 4, radiusY: 4, force: 1 };
    await this.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point] });
    await delay(200);
    await this.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }
}

export class Browser {
  static async launch({ width = 1280, height = 720, args = [] } = {}) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'torvane-chromium-'));
    const flags = [
      '--headless=new',
      '--use-gl=angle',
      '--use-angle=swiftshader',
      '--enable-unsafe-swiftshader',
      '--autoplay-policy=no-user-gesture-required',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
      '--disable-quic',
      '--no-first-run',
      '--no-default-browser-check',
      '--disable-features=Translate,MediaRouter',
      '--mute-audio',
      `--user-data-dir=${profile}`,
      `--window-size=${width},${height}`,
      '--remote-debugging-port=0',
      ...args,
    ];
    // Chromium will not start as root with its sandbox; users are never root.
    if (process.getuid?.() === 0) flags.push('--no-sandbox');
    // In a process group of its own, so that close() ends its helpers with it.
    const child = spawn(findChromium(), [...flags, 'about:blank'], { stdio: ['ignore', 'ignore', 'pipe'], detached: true });
    const browser = new Browser(child, profile);
    const endpoint = await new Promise((resolve, reject) => {
      let text = '';
      const timer = setTimeout(() => reject(new Error(`chromium did not start:\n${text.slice(-2000)}`)), 30000);
      child.stderr.on('data', (chunk) => {
        text += chunk;
        const m = /DevTools listening on (ws:\/\/\S+)/.exec(text);
        if (m) {
          clearTimeout(timer);
          resolve(m[1]);
        }
      });
      child.once('exit', (code) => {
        clearTimeout(timer);
        reject(new Error(`chromium exited (${code}) before it listened:\n${text.slice(-2000)}`));
      });
    });
    child.stderr.resume();
    browser.port = new URL(endpoint).port;
    return browser;
  }

  constructor(child, profile) {
    this.child = child;
    this.profile = profile;
    this.sockets = [];
    this.pages = [];
  }

  // A page of its own (a fresh tab), its console and runtime events on.
  async newPage() {
    const response = await fetch(`http://127.0.0.1:${this.port}/json/new?about:blank`, { method: 'PUT' });
    const target = await response.json();
    const socket = new WebSocket(target.webSocketDebuggerUrl);
    await new Promise((resolve, reject) => {
      socket.addEventListener('open', resolve, { once: true });
      socket.addEventListener('error', () => reject(new Error('no DevTools connection')), { once: true });
    });
    this.sockets.push(socket);
    const page = new Page(socket);
    page.close = () => fetch(`http://127.0.0.1:${this.port}/json/close/${target.id}`).catch(() => {});
    this.pages.push(page);
    await page.send('Runtime.enable');
    await page.send('Page.enable');
    await page.send('Log.enable');
    // A headless page may never be told it has focus; the game suspends without it.
    await page.send('Emulation.setFocusEmulationEnabled', { enabled: true });
    return page;
  }

  async close() {
    for (const s of this.sockets) {
      try {
        s.close();
      } catch {}
    }
    if (this.child.exitCode === null && this.child.signalCode === null) {
      const exited = new Promise((resolve) => this.child.once('exit', resolve));
      this.child.kill('SIGTERM');
      const late = setTimeout(() => this.child.kill('SIGKILL'), 5000);
      await exited;
      clearTimeout(late);
    }
    // Whatever of its helpers outlived it.
    try {
      process.kill(-this.child.pid, 'SIGKILL');
    } catch {}
    fs.rmSync(this.profile, { recursive: true, force: true, maxRetries: 20, retryDelay: 100 });
  }
}
