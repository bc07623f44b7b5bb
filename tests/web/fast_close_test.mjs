// A page closed at once after the key that stores a file keeps what that key stored: a
// reload sent straight after the Enter that enters a name, many times over, each time on
// storage of its own; the entry is in the stored table and on the page after the reload.
import { execFileSync } from 'node:child_process';
import { tmpdir } from 'node:os';
import { Game, HEADLESS, check, run } from './harness.mjs';

const TO_THE_PROMPT = Array(24).fill('click 164 249');
const ROUNDS = 20;
const names = bytes => {
  const out = [];
  for (let i = 0; bytes && i < 10; i++) {
    const entry = bytes.subarray(i * 52, i * 52 + 34);
    const end = entry.indexOf(0);
    if (end !== 0) out.push(entry.subarray(0, end < 0 ? 34 : end).toString('latin1'));
  }
  return out;
};

// Clocks whose deal ends with the name prompt once the stock is turned, as the runner plays them.
function promptingEpochs(count) {
  const epochs = [];
  const script = [...TO_THE_PROMPT, 'state'].join('\n') + '\n';
  for (let epoch = 1000000; epochs.length < count; epoch++) {
    const out = execFileSync(HEADLESS, ['--epoch', String(epoch)], { input: script, cwd: tmpdir() }).toString();
    if (out.includes('"active":"Low Score!!!"')) epochs.push(epoch);
  }
  return epochs;
}

run('fast_close', async ({ server, browser }) => {
  const epochs = promptingEpochs(ROUNDS);
  const page = await browser.newPage();
  const game = new Game(page);
  const origin = server.url.replace(/\/$/, '');
  let kept = 0;
  for (let round = 0; round < ROUNDS; round++) {
    await page.goto('about:blank');
    await page.send('Storage.clearDataForOrigin', { origin, storageTypes: 'indexeddb,local_storage' });
    await page.goto(server.url + `?epoch=${epochs[round]}&scale=1`);
    await page.idle();
    await game.perform([...TO_THE_PROMPT, `type Fast${round}`]);
    // Enter, and the reload sent as soon as the page has taken the key.
    const enter = { key: 'Enter', code: 'Enter', windowsVirtualKeyCode: 13 };
    await page.send('Input.dispatchKeyEvent', { type: 'keyDown', ...enter, text: '\r' });
    await page.send('Input.dispatchKeyEvent', { type: 'keyUp', ...enter });
    await page.send('Page.reload', { ignoreCache: false });
    await new Promise(r => setTimeout(r, 100));
    await page.waitFor('document.readyState === "complete"');
    await page.idle();
    // The stored table holds the entry once the page has settled its storage.
    let table = [];
    for (let tries = 0; tries < 50 && !table.includes(`Fast${round}`); tries++) {
      table = names((await game.files())['KavroSco.dat']);
      if (!table.includes(`Fast${round}`)) await new Promise(r => setTimeout(r, 100));
    }
    if (table.includes(`Fast${round}`)) kept++;
    else console.log(`round ${round}: the table after the reload is ${JSON.stringify(table)}`);
  }
  check(kept === ROUNDS, `a reload at once after Enter kept the entry in ${kept} of ${ROUNDS} rounds`);
  check(page.errors.length === 0, `the page reported no errors${page.errors.length ? ': ' + page.errors.join(' | ') : ''}`);
});
