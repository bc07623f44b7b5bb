// A headless Chromium driven through its DevTools protocol over a pipe (no port, no
// extra package): launch, pages, script evaluation, real mouse and keyboard input.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

export const patienceMs = 1000 * Number(process.env.KAVRO_TEST_PATIENCE || 120);

const CHROMIUM = process.env.KAVRO_CHROMIUM || '/usr/bin/chromium';

export class Browser {
  // extraArgs: more of Chromium's switches (the benchmark's V8 flags).
  static async launch({ extraArgs = [] } = {}) {
    const profile = mkdtempSync(join(tmpdir(), 'kavro-chromium-'));
    const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--remote-debugging-pipe',
      `--user-data-dir=${profile}`, '--window-size=800,600', '--force-device-scale-factor=1',
      // Pages in the background keep their timers as in front, so a second tab plays too.
      '--disable-background-timer-throttling', '--disable-renderer-backgrounding'];
    // Chromium's sandbox needs user namespaces that root may not have.
    if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
    args.push(...extraArgs);
    const child = spawn(CHROMIUM, args, { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
    let log = '';
    child.stderr.on('data', d => { log += d; });
    const b = new Browser(child, profile, () => log);
    await b.send('Target.setDiscoverTargets', { discover: true });
    return b;
  }

  constructor(child, profile, log) {
    this.child = child;
    this.profile = profile;
    this.log = log;
    this.nextId = 1;
    this.waiting = new Map();
    this.listeners = [];
    let buffer = Buffer.alloc(0);
    child.stdio[4].on('data', chunk => {
      buffer = Buffer.concat([buffer, chunk]);
      let end;
      while ((end = buffer.indexOf(0)) >= 0) {
        const message = JSON.parse(buffer.subarray(0, end).toString());
        buffer = buffer.subarray(end + 1);
        this.dispatch(message);
      }
    });
    this.exited = new Promise(resolve => child.on('exit', resolve));
  }

  dispatch(m) {
    if (m.id && this.waiting.has(m.id)) {
      const { resolve, reject, method } = this.waiting.get(m.id);
      this.waiting.delete(m.id);
      if (m.error) reject(new Error(`${method}: ${m.error.message}`));
      else resolve(m.result);
      return;
    }
    for (const l of this.listeners) l(m);
  }

  send(method, params = {}, sessionId) {
    const id = this.nextId++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      this.waiting.set(id, { resolve, reject, method });
      this.child.stdio[3].write(JSON.stringify(message) + '\0');
    });
  }

  async newPage(url) {
    const { targetId } = await this.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await this.send('Target.attachToTarget', { targetId, flatten: true });
    const page = new Page(this, targetId, sessionId);
    await page.send('Page.enable');
    await page.send('Runtime.enable');
    if (url) await page.goto(url);
    return page;
  }

  async close() {
    try {
      await Promise.race([this.send('Browser.close'), new Promise(r => setTimeout(r, 3000))]);
    } catch (e) { /* already gone */ }
    await Promise.race([this.exited, new Promise(r => setTimeout(r, 3000))]);
    this.child.kill('SIGKILL');
    rmSync(this.profile, { recursive: true, force: true });
  }
}

const sleep = ms => new Promise(r => setTimeout(r, ms));

export class Page {
  constructor(browser, targetId, sessionId) {
    this.browser = browser;
    this.targetId = targetId;
    this.sessionId = sessionId;
    this.errors = [];
    browser.listeners.push(m => {
      if (m.sessionId !== sessionId) return;
      if (m.method === 'Runtime.exceptionThrown') this.errors.push(m.params.exceptionDetails.text +
        ' ' + (m.params.exceptionDetails.exception?.description || ''));
      if (m.method === 'Runtime.consoleAPICalled' && (m.params.type === 'error' || m.params.type === 'warning'))
        this.errors.push(m.params.args.map(a => a.value ?? a.description).join(' '));
    });
  }

  send(method, params = {}) { return this.browser.send(method, params, this.sessionId); }

  async goto(url) {
    await this.send('Page.navigate', { url });
    await this.waitFor('document.readyState === "complete"');
  }

  async reload() {
    await this.send('Page.reload', { ignoreCache: false });
    await sleep(100);
    await this.waitFor('document.readyState === "complete"');
  }

  async eval(expression) {
    const r = await this.send('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true });
    if (r.exceptionDetails) throw new Error(`${expression}: ${r.exceptionDetails.exception?.description || r.exceptionDetails.text}`);
    return r.result.value;
  }

  // Waits end as soon as what they wait for is true; the limit only stops a test whose page
  // hangs, so a loaded machine makes a test slower, never failing (KAVRO_TEST_PATIENCE
  // seconds, as for the shell tests).
  async waitFor(expression, timeoutMs = patienceMs) {
    const start = Date.now();
    for (;;) {
      let value;
      try { value = await this.eval(expression); } catch (e) { value = false; }
      if (value) return value;
      if (Date.now() - start > timeoutMs)
        throw new Error(`timed out waiting for ${expression}${this.errors.length ? '; page said: ' + this.errors.join(' | ') : ''}`);
      await sleep(20);
    }
  }

  // The program has done all it can and waits for input with nothing queued.
  idle() { return this.waitFor('document.documentElement.dataset.waiting !== undefined'); }

  async close() { await this.browser.send('Target.closeTarget', { targetId: this.targetId }); }
}
