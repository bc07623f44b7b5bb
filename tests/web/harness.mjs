// What the browser tests share: the built page served and a browser on it, the same inputs
// given to the page (as real input events) and to the headless runner (as its commands),
// and pictures of both compared pixel for pixel.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { inflateSync } from 'node:zlib';
import { Browser } from './browser.mjs';
import { serve } from './server.mjs';

export const SITE = process.env.KAVRO_WEB_SITE;
export const HEADLESS = process.env.KAVRO_HEADLESS;
export const EPOCH = 1000000;

// --- checks -------------------------------------------------------------------------
let failures = 0;
export function check(ok, what) {
  if (ok) {
    console.log(`ok: ${what}`);
  } else {
    console.log(`FAIL: ${what}`);
    failures++;
  }
}

export async function run(name, body) {
  if (!SITE || !existsSync(join(SITE, 'index.html'))) {
    console.log(`FAIL: no built page at ${SITE} (scripts/web.sh build makes it)`);
    process.exit(1);
  }
  if (!HEADLESS) {
    console.log('FAIL: KAVRO_HEADLESS must name the headless runner');
    process.exit(1);
  }
  const server = await serve(SITE);
  const browser = await Browser.launch();
  try {
    await body({ server, browser });
  } catch (e) {
    console.log(`FAIL: ${name}: ${e.stack || e}`);
    failures++;
  } finally {
    await browser.close();
    await server.stop().catch(() => {});
  }
  console.log(failures ? `${name}: ${failures} failed` : `${name}: all passed`);
  process.exit(failures ? 1 : 0);
}

// --- inputs -------------------------------------------------------------------------
// The headless runner's key names as the browser's keys: key, code, virtual-key code.
function keyOf(name) {
  const named = {
    enter: ['Enter', 'Enter', 13], escape: ['Escape', 'Escape', 27], tab: ['Tab', 'Tab', 9],
    space: [' ', 'Space', 32], backspace: ['Backspace', 'Backspace', 8], delete: ['Delete', 'Delete', 46],
    left: ['ArrowLeft', 'ArrowLeft', 37], right: ['ArrowRight', 'ArrowRight', 39], up: ['ArrowUp', 'ArrowUp', 38],
    down: ['ArrowDown', 'ArrowDown', 40], home: ['Home', 'Home', 36], end: ['End', 'End', 35],
    alt: ['Alt', 'AltLeft', 18], ctrl: ['Control', 'ControlLeft', 17], shift: ['Shift', 'ShiftLeft', 16],
  };
  if (named[name]) return named[name];
  if (/^f([1-9]|1[0-2])$/.test(name)) return [name.toUpperCase(), name.toUpperCase(), 111 + +name.slice(1)];
  if (/^[a-z]$/.test(name)) return [name, 'Key' + name.toUpperCase(), name.toUpperCase().charCodeAt(0)];
  if (/^[0-9]$/.test(name)) return [name, 'Digit' + name, name.charCodeAt(0)];
  throw new Error(`no key ${name}`);
}

const MODIFIER_BITS = { alt: 1, ctrl: 2, shift: 8 };

// A character typed as the US keyboard types it: its key and whether Shift is held.
function keyOfChar(ch) {
  if (/[a-z0-9]/.test(ch)) return { key: keyOf(ch), shift: false };
  if (/[A-Z]/.test(ch)) return { key: [ch, 'Key' + ch, ch.charCodeAt(0)], shift: true };
  if (ch === ' ') return { key: keyOf('space'), shift: false };
  throw new Error(`no key types '${ch}'`);
}

export class Game {
  // A page of the game with the deal fixed, waiting for input.
  static async open(browser, url, query = `?epoch=${EPOCH}&scale=1`) {
    const page = await browser.newPage(url + query);
    await page.idle();
    return new Game(page);
  }

  constructor(page) { this.page = page; }

  // A key pressed and released; then the program has done all it does about it, unless
  // `ended` says that it will not wait again.
  async key(keys, ended = false) {
    const parts = keys.split("+");
    const name = parts.pop();
    let modifiers = 0;
    const send = (type, [key, code, vk], text) => this.page.send('Input.dispatchKeyEvent', {
      type, key, code, windowsVirtualKeyCode: vk, modifiers, ...(text ? { text } : {}) });
    for (const m of parts) {
      modifiers |= MODIFIER_BITS[m];
      await send('rawKeyDown', keyOf(m));
    }
    const k = keyOf(name);
    if (MODIFIER_BITS[name]) modifiers |= MODIFIER_BITS[name];
    const text = k[0].length === 1 && !(modifiers & 3) ? k[0] : undefined;
    // The protocol's key events run no editing command by themselves: a paste is asked for,
    // as the browser's own key bindings would.
    if (keys === 'ctrl+v')
      await this.page.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', key: k[0], code: k[1],
        windowsVirtualKeyCode: k[2], modifiers, commands: ['paste'] });
    else
      await send(text ? 'keyDown' : 'rawKeyDown', k, text);
    if (MODIFIER_BITS[name]) modifiers &= ~MODIFIER_BITS[name];
    await send('keyUp', k);
    for (const m of parts.reverse()) {
      modifiers &= ~MODIFIER_BITS[m];
      await send('keyUp', keyOf(m));
    }
    if (!ended) await this.page.idle();
  }

  async type(text) {
    for (const ch of text) {
      const { key, shift } = keyOfChar(ch);
      const modifiers = shift ? 8 : 0;
      await this.page.send('Input.dispatchKeyEvent', { type: 'keyDown', key: ch, code: key[1],
        windowsVirtualKeyCode: key[2], modifiers, text: ch });
      await this.page.send('Input.dispatchKeyEvent', { type: 'keyUp', key: ch, code: key[1],
        windowsVirtualKeyCode: key[2], modifiers });
    }
    await this.page.idle();
  }

  // A click at x, y in the active window's client area, as the runner's `click` (with the
  // left button, or the right).
  async click(x, y, button = 'left') {
    const at = await this.page.eval(`(() => {
      const c = document.querySelector('canvas[data-active]');
      const r = c.getBoundingClientRect();
      const [left, top] = c.dataset.client.split(',').map(Number);
      const [pw, ph] = c.dataset.picture.split(',').map(Number), [dw, dh] = c.dataset.device.split(',').map(Number);
      return [r.left + (left + ${x} + 0.5) * dw / devicePixelRatio / pw, r.top + (top + ${y} + 0.5) * dh / devicePixelRatio / ph];
    })()`);
    for (const type of ['mouseMoved', 'mousePressed', 'mouseReleased'])
      await this.page.send('Input.dispatchMouseEvent', { type, x: at[0], y: at[1], button, clickCount: 1 });
    await this.page.idle();
  }

  // The active window's whole picture with the pop-up menus' canvases in front of it, as
  // the runner's shots show them: width, height and RGB bytes, and how many device pixels
  // of the canvas break the squares the scale makes of each picture pixel.
  async picture() {
    const [width, height, data, blurred] = await this.page.eval(`(() => {
      const c = document.querySelector('canvas[data-active]');
      const scale = +document.documentElement.dataset.scale;
      const shown = document.createElement('canvas');
      shown.width = c.width;
      shown.height = c.height;
      const g = shown.getContext('2d');
      g.imageSmoothingEnabled = false;
      g.drawImage(c, 0, 0);
      const r = c.getBoundingClientRect(), ratio = window.devicePixelRatio || 1;
      for (const p of document.querySelectorAll('canvas.popup')) {
        if (p.style.display === 'none') continue;
        const pr = p.getBoundingClientRect();
        g.drawImage(p, Math.round((pr.left - r.left) * ratio), Math.round((pr.top - r.top) * ratio));
      }
      const rgba = g.getImageData(0, 0, c.width, c.height).data;
      const w = c.width / scale, h = c.height / scale;
      let s = '', blurred = 0;
      for (let y = 0; y < h; y++)
        for (let x = 0; x < w; x++) {
          const i = ((y * scale) * c.width + x * scale) * 4;
          s += String.fromCharCode(rgba[i], rgba[i + 1], rgba[i + 2]);
          // Each picture pixel must be a square of one colour on the canvas.
          for (let dy = 0; dy < scale; dy++)
            for (let dx = 0; dx < scale; dx++) {
              const j = ((y * scale + dy) * c.width + x * scale + dx) * 4;
              if (rgba[j] !== rgba[i] || rgba[j + 1] !== rgba[i + 1] || rgba[j + 2] !== rgba[i + 2]) blurred++;
            }
        }
      return [w, h, btoa(s), blurred];
    })()`);
    return { width, height, rgb: Buffer.from(data, 'base64'), blurred };
  }

  // The stored files, as the page's storage holds them (null for a file it has not), once
  // the page has made every store it journaled (unless `settled` is false).
  async files(settled = true) {
    if (settled) await this.page.waitFor(`!Object.keys(localStorage).some(k => k.startsWith('kavro-journal:'))`);
    const stored = await this.page.eval(`new Promise((resolve, reject) => {
      const r = indexedDB.open('kavro');
      r.onsuccess = () => {
        const db = r.result;
        if (!db.objectStoreNames.contains('files')) { resolve({}); return; }
        const all = {};
        const t = db.transaction('files').objectStore('files').openCursor();
        t.onsuccess = () => {
          const cursor = t.result;
          if (!cursor) { db.close(); resolve(all); return; }
          all[cursor.key] = btoa(String.fromCharCode(...new Uint8Array(cursor.value)));
          cursor.continue();
        };
        t.onerror = () => reject(t.error);
      };
      r.onerror = () => reject(r.error);
    })`);
    const out = {};
    for (const [k, v] of Object.entries(stored)) out[k.replace(/^.*\//, '')] = Buffer.from(v, 'base64');
    return out;
  }

  // Performs runner-style steps: click X Y, key K, type TEXT; `shot NAME` collects pictures.
  async perform(steps) {
    // Input goes to the page in front; a page behind gets its frames only now and then.
    await this.page.send('Page.bringToFront');
    const shots = {};
    for (const step of steps) {
      const [command, ...rest] = step.split(' ');
      if (command === 'click') await this.click(+rest[0], +rest[1], rest[2] === 'right' ? 'right' : 'left');
      else if (command === 'key') await this.key(rest[0]);
      else if (command === 'type') await this.type(rest.join(' '));
      else if (command === 'shot') shots[rest[0]] = await this.picture();
      else throw new Error(`no step ${step}`);
    }
    return shots;
  }
}

// --- the headless runner --------------------------------------------------------------
// Runs the same steps in `folder` (which keeps the data files), with shots as PNG files.
export function headless(steps, folder, epoch = EPOCH) {
  const lines = steps.map(s => s.startsWith('shot ') ? `shot-window ${join(folder, s.slice(5) + '.png')}` : s);
  // The runner reads 8-bit text, as the game speaks it (Latin-1 covers what the tests type).
  writeFileSync(join(folder, 'script.txt'), lines.join('\n') + '\n', 'latin1');
  execFileSync(HEADLESS, ['--epoch', String(epoch), join(folder, 'script.txt')], { cwd: folder, stdio: ['ignore', 'ignore', 'inherit'] });
  const shots = {};
  for (const s of steps) if (s.startsWith('shot ')) shots[s.slice(5)] = readPng(join(folder, s.slice(5) + '.png'));
  return shots;
}

export function folder() { return mkdtempSync(join(tmpdir(), 'kavro-web-')); }
export function removeFolder(f) { rmSync(f, { recursive: true, force: true }); }

// The runner's pictures of `steps`, made in a folder of their own that is gone afterwards
// (for a test that needs nothing else the runner leaves).
export function runnerShots(steps, epoch = EPOCH) {
  const work = folder();
  try {
    return headless(steps, work, epoch);
  } finally {
    removeFolder(work);
  }
}

// An 8-bit RGB PNG as the runner writes it.
export function readPng(path) { return decodePng(readFileSync(path), path); }

// A picture as the page draws it at a scale: each device pixel the average of the picture
// pixels under it, weighted by the share of it each covers (computed here afresh, in
// floating point, from the runner's picture).
// Every `step`th device pixel across and down, so that a large picture is checked in
// a sample of it.
export function reduce(picture, width, height, step = 1) {
  const taps = (length, device) => Array.from({ length: Math.ceil(device / step) }, (_, k) => {
    const d = k * step, from = d * length / device, to = (d + 1) * length / device, out = [];
    for (let i = Math.floor(from); i < to && i < length; i++) out.push([i, (Math.min(to, i + 1) - Math.max(from, i)) * device / length]);
    return out;
  });
  const xs = taps(picture.width, width), ys = taps(picture.height, height);
  const rgb = Buffer.alloc(xs.length * ys.length * 3);
  for (let y = 0; y < ys.length; y++)
    for (let x = 0; x < xs.length; x++)
      for (let c = 0; c < 3; c++) {
        let v = 0;
        for (const [j, wy] of ys[y]) for (const [i, wx] of xs[x]) v += wy * wx * picture.rgb[(j * picture.width + i) * 3 + c];
        rgb[(y * xs.length + x) * 3 + c] = Math.round(v);
      }
  return { width: xs.length, height: ys.length, rgb };
}

// The device pixels of a window's canvas (without what pads it to the page's unit), every
// `step`th across and down; `corner` [w, h] reads only so many from the top left.
export async function canvasPixels(page, selector, step = 1, corner = null) {
  const [width, height, data] = await page.eval(`(() => {
    const c = document.querySelector(${JSON.stringify(selector)}), step = ${step}, corner = ${JSON.stringify(corner)};
    let [w, h] = c.dataset.device.split(',').map(Number);
    if (corner) [w, h] = [Math.min(w, corner[0]), Math.min(h, corner[1])];
    const rgba = c.getContext('2d').getImageData(0, 0, w, h).data;
    let s = '';
    for (let y = 0; y < h; y += step)
      for (let x = 0; x < w; x += step) {
        const i = (y * w + x) * 4;
        s += String.fromCharCode(rgba[i], rgba[i + 1], rgba[i + 2]);
      }
    return [Math.ceil(w / step), Math.ceil(h / step), btoa(s)];
  })()`);
  return { width, height, rgb: Buffer.from(data, 'base64') };
}

// How far two pictures of one size are apart: the pixels with a channel off by more than
// `tolerance`, and the largest difference.
export function distance(actual, expected, tolerance) {
  if (actual.width !== expected.width || actual.height !== expected.height)
    return { size: `${actual.width}x${actual.height}, expected ${expected.width}x${expected.height}`, off: Infinity, most: Infinity };
  let off = 0, most = 0;
  for (let i = 0; i < expected.rgb.length; i += 3) {
    const d = Math.max(...[0, 1, 2].map(c => Math.abs(actual.rgb[i + c] - expected.rgb[i + c])));
    if (d > tolerance) off++;
    most = Math.max(most, d);
  }
  return { off, most };
}

// A PNG's pixels (8-bit RGB or RGBA without interlacing, as the runner and Chromium write
// them), as RGB.
export function decodePng(png, name = 'the picture') {
  let offset = 8, width = 0, height = 0, channels = 3;
  const idat = [];
  while (offset < png.length) {
    const length = png.readUInt32BE(offset);
    const type = png.toString('latin1', offset + 4, offset + 8);
    const body = png.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || (body[9] !== 2 && body[9] !== 6) || body[12] !== 0)
        throw new Error(`${name}: not 8-bit RGB or RGBA without interlacing`);
      channels = body[9] === 6 ? 4 : 3;
    } else if (type === 'IDAT') {
      idat.push(body);
    }
    offset += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const px = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    for (let i = 0; i < stride; i++) {
      const a = i >= channels ? px[y * stride + i - channels] : 0;
      const b = y > 0 ? px[(y - 1) * stride + i] : 0;
      const c = i >= channels && y > 0 ? px[(y - 1) * stride + i - channels] : 0;
      let v = raw[y * (stride + 1) + 1 + i];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      px[y * stride + i] = v & 0xFF;
    }
  }
  const rgb = Buffer.alloc(width * height * 3);
  for (let i = 0, j = 0; i < px.length; i += channels, j += 3) px.copy(rgb, j, i, i + 3);
  return { width, height, rgb };
}

// Says where two pictures differ: the size, or the count of differing pixels and the first.
export function difference(actual, expected) {
  if (actual.blurred) return `${actual.blurred} device pixels differ from the square they belong to`;
  if (actual.width !== expected.width || actual.height !== expected.height)
    return `size ${actual.width}x${actual.height}, expected ${expected.width}x${expected.height}`;
  let count = 0, first = null;
  for (let i = 0; i < expected.rgb.length; i += 3) {
    if (actual.rgb[i] !== expected.rgb[i] || actual.rgb[i + 1] !== expected.rgb[i + 1] ||
        actual.rgb[i + 2] !== expected.rgb[i + 2]) {
      if (!first) first = [(i / 3) % expected.width, Math.floor(i / 3 / expected.width)];
      count++;
    }
  }
  return count ? `${count} pixels differ, the first at ${first}` : '';
}
