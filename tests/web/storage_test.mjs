// The files in the browser's storage as two copies of the program share a folder: a second
// page's entry is not lost, a page waits while another holds a file, and storage that is
// refused leaves the game playing with its scores in memory, as a read-only folder does.
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { Game, check, difference, folder, headless, removeFolder, run } from './harness.mjs';

const STOCK = 'click 164 249';
// One game to its end, the name prompt open: on the clocks used here, turning the whole
// stock leaves no play.
const TO_THE_PROMPT = Array(24).fill(STOCK);
const names = bytes => {
  const out = [];
  for (let i = 0; i < 10; i++) {
    const entry = bytes.subarray(i * 52, i * 52 + 34);
    const end = entry.indexOf(0);
    if (end !== 0) out.push(entry.subarray(0, end < 0 ? 34 : end).toString('latin1'));
  }
  return out;
};

run('storage', async ({ server, browser }) => {
  // Two pages open at once, each with a game at its end.
  const first = await Game.open(browser, server.url, '?epoch=1000000&scale=1');
  const second = await Game.open(browser, server.url, '?epoch=1000001&scale=1');
  await first.perform(TO_THE_PROMPT);
  await second.perform(TO_THE_PROMPT);
  await first.perform(['type Alpha', 'key enter', 'key escape']);
  await second.perform(['type Beta', 'key enter', 'key escape']);
  let table = names((await first.files())['KavroSco.dat']);
  check(table.includes('Alpha') && table.includes('Beta'),
    `both pages' entries are in the table (${JSON.stringify(table)})`);

  // A page that finds the file held stores its entry only once the other lets it go (the
  // game goes on meanwhile: the entry is in the journal).
  await first.page.goto(server.url + '?epoch=1000003&scale=1');
  await first.page.idle();
  await first.perform(TO_THE_PROMPT);
  // The other page holds the file until the test lets it go, however long the entry takes
  // on a loaded machine.
  await second.page.eval(`new Promise(held => { window.released = navigator.locks.request('kavro-file:/KavroSco.dat',
    () => { held(); return new Promise(r => { window.letGoOfScores = r; }); }).then(() => Date.now()); })`);
  await first.perform(['type Gamma', 'key enter', 'key escape']);
  const during = names((await second.files(false))['KavroSco.dat']);
  const stillHeldThen = await second.page.eval(`navigator.locks.query().then(q => q.held.some(l => l.name === 'kavro-file:/KavroSco.dat'))`);
  await second.page.eval('window.letGoOfScores()');
  table = names((await first.files())['KavroSco.dat']);
  const storedAt = await first.page.eval('Date.now()');
  const releasedAt = await second.page.eval('window.released');
  check(stillHeldThen && !during.includes('Gamma'), `while another page holds the file the entry is not stored (${JSON.stringify(during)})`);
  check(table.includes('Gamma') && table.includes('Alpha') && table.includes('Beta') && storedAt >= releasedAt,
    `an entry made while another page held the file is stored once it is let go (${JSON.stringify(table)})`);

  // A page that starts while another holds its score file plays at once on it as it was
  // (its first frame waits for no lock); a table the other stores meanwhile, with an entry
  // this page has never seen, keeps that entry when this page adds its own.
  const work = folder();
  let stored;
  try {
    headless([...TO_THE_PROMPT, 'type Omega', 'key enter', 'key escape'], work, 1000000);
    stored = readFileSync(join(work, 'KavroSco.dat')).toString('base64');
  } finally {
    removeFolder(work);
  }
  const before = await second.files();
  await second.page.eval(`window.letGo = new Promise(ready => navigator.locks.request('kavro-file:/KavroSco.dat',
    () => new Promise(release => ready(release))))`);
  await first.page.goto(server.url + '?epoch=1000003&scale=1');
  await first.page.idle();
  const TABLE = ['key alt+o', 'key down', 'key enter', 'shot table', 'key escape'];
  const seen = await first.perform(TABLE);
  const stillHeld = await second.page.eval(`navigator.locks.query().then(q => q.held.some(l => l.name === 'kavro-file:/KavroSco.dat'))`);
  const start = folder();
  try {
    for (const [name, bytes] of Object.entries(before)) writeFileSync(join(start, name), bytes);
    const d = difference(seen.table, headless(TABLE, start, 1000003).table);
    check(!d && stillHeld, `a page that starts while another holds the score file shows the table it holds${d ? ' (' + d + ')' : ''}`);
  } finally {
    removeFolder(start);
  }
  await second.page.eval(`new Promise((done, failed) => {
    const r = indexedDB.open('kavro');
    r.onsuccess = () => {
      const t = r.result.transaction('files', 'readwrite');
      t.objectStore('files').put(Uint8Array.from(atob('${stored}'), c => c.charCodeAt(0)), '/KavroSco.dat');
      t.oncomplete = () => { r.result.close(); done(); };
      t.onerror = () => failed(t.error);
    };
    r.onerror = () => failed(r.error);
  }).then(() => window.letGo).then(release => release())`);
  await first.perform([...TO_THE_PROMPT, 'type Zeta', 'key enter', 'key escape']);
  table = names((await second.files())['KavroSco.dat']);
  check(table.includes('Omega') && table.includes('Zeta'),
    `the entry another page stored while this one started is kept with this page's (${JSON.stringify(table)})`);

  // Each file is also kept as a copy the page's head reads at once: as last stored.
  const copies = game => game.page.eval(`JSON.stringify(Object.fromEntries(['KavroSco.dat', 'KavroPrf.dat']
    .map(n => [n, localStorage.getItem('kavro-copy:/' + n)])))`).then(JSON.parse);
  // A copy is dropped before each store and made again once it has completed, by either
  // page (they share localStorage): the wait is for the copies to settle.
  const lastStored = await second.files();
  const holdsLastStored = (kept, name) =>
    kept[name] !== null && Buffer.from(kept[name], 'latin1').equals(lastStored[name]);
  await second.page.waitFor(`(() => { const want = ${JSON.stringify(Object.fromEntries(
    Object.entries(lastStored).map(([n, b]) => [n, b.toString('latin1')])))};
    return Object.entries(want).every(([n, b]) => localStorage.getItem('kavro-copy:/' + n) === b); })()`).catch(() => {});
  const kept = await copies(second);
  for (const name of ['KavroSco.dat', 'KavroPrf.dat']) {
    check(holdsLastStored(kept, name), `${name}: its copy holds the bytes stored last`);
  }

  // With copies of both files the first frame waits for no storage: while another page
  // keeps the files busy in a transaction of its own (which holds up every read of them),
  // a page starts and shows the game as the files are.
  await second.page.eval(`void (window.held = new Promise(done => {
    const r = indexedDB.open('kavro');
    r.onsuccess = () => {
      const t = r.result.transaction('files', 'readwrite');
      const files = t.objectStore('files');
      const until = Date.now() + 2000;
      const busy = () => { if (Date.now() < until) files.get('/KavroPrf.dat').onsuccess = busy; };
      busy();
      t.oncomplete = () => { r.result.close(); done(Date.now()); };
    };
  }))`);
  const early = await browser.newPage();
  await early.send('Page.addScriptToEvaluateOnNewDocument', { source: `(() => {
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function(...args) {
      if (window.firstFrameAt === undefined) window.firstFrameAt = Date.now();
      return put.apply(this, args);
    };
  })();` });
  await early.goto(server.url + '?epoch=1000004&scale=1');
  const firstFrameAt = await early.waitFor('window.firstFrameAt');
  const heldUntil = await second.page.eval('window.held');
  check(firstFrameAt < heldUntil, `the first frame came while the files were busy (${heldUntil - firstFrameAt} ms before)`);
  await early.idle();
  const shown = await new Game(early).perform(['shot start']);
  const files = folder();
  try {
    for (const [name, bytes] of Object.entries(lastStored)) writeFileSync(join(files, name), bytes);
    const d = difference(shown.start, headless(['shot start'], files, 1000004).start);
    check(!d, `a page started on the copies shows what the files hold${d ? ' (' + d + ')' : ''}`);
  } finally {
    removeFolder(files);
  }

  // A copy the stored file contradicts (a page of an older version stored the file) does
  // not last: it is removed as the page starts, and made again from the file under its lock
  // (the wait is for the new copy: between the two there is none).
  await early.eval(`localStorage.setItem('kavro-copy:/KavroPrf.dat', 'not the stored bytes')`);
  await early.goto(server.url + '?epoch=1000004&scale=1');
  await early.idle();
  const mended = await early.waitFor(`(() => { const c = localStorage.getItem('kavro-copy:/KavroPrf.dat');
    return c !== null && c !== 'not the stored bytes' && JSON.stringify(c); })()`).catch(() => null);
  const prefsNow = (await new Game(early).files())['KavroPrf.dat'];
  check(mended && Buffer.from(JSON.parse(mended) ?? '', 'latin1').equals(prefsNow),
    `a copy the stored file contradicts gives way to the stored bytes (${mended})`);
  await early.close();
  await first.page.close();
  await second.page.close();

  // Storage refused: the game goes on, its table in memory, as the runner's with a folder
  // that keeps nothing; nothing is stored.
  const refused = await browser.newPage();
  await refused.send('Page.addScriptToEvaluateOnNewDocument', { source:
    `Object.defineProperty(window, 'indexedDB', { get() { throw new DOMException('refused', 'SecurityError'); } });` });
  await refused.goto(server.url + '?epoch=1000006&scale=1');
  await refused.idle();
  const game = new Game(refused);
  const steps = [...TO_THE_PROMPT, 'type Delta', 'key enter', 'shot low-scores'];
  const shots = await game.perform(steps);
  const runner = folder();
  try {
    const expected = headless(steps, runner, 1000006);
    const d = difference(shots['low-scores'], expected['low-scores']);
    check(!d, `with storage refused the entry is shown from memory${d ? ' (' + d + ')' : ''}`);
  } finally {
    removeFolder(runner);
  }
  check(refused.errors.length === 0, `the page without storage reported no errors${refused.errors.length ? ': ' + refused.errors.join(' | ') : ''}`);
  const other = await Game.open(browser, server.url);
  table = names((await other.files())['KavroSco.dat']);
  check(!table.includes('Delta'), `the page without storage stored nothing (${JSON.stringify(table)})`);
});
