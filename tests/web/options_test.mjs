// The page's address parameters become the program's command line: a bad one is named in
// one line on the console and no window opens; good ones start the game. The epoch is read
// before the scale, whichever is wrong, and a value that looks like an option is a value.
import { patienceMs } from './browser.mjs';
import { check, run } from './harness.mjs';

const EPOCH = "kavro: the epoch is whole seconds from 1601 to 30828, not";
const SCALE = "kavro: the scale is a whole number from 1 to 8, not";
// address | the one line said, or null for a game that starts
const CASES = [
  ['?epoch=abc', `${EPOCH} 'abc'`],
  ['?epoch=', `${EPOCH} ''`],
  ['?epoch=-11644473601', `${EPOCH} '-11644473601'`], // a second before 1601
  ['?epoch=99999999999999999999', `${EPOCH} '99999999999999999999'`], // past 64 bits
  ['?epoch=abc&scale=9', `${EPOCH} 'abc'`],
  ['?epoch=5&scale=9', `${SCALE} '9'`],
  ['?scale=0', `${SCALE} '0'`],
  ['?epoch=--scale&scale=2', `${EPOCH} '--scale'`],
  ['?epoch=1000000&scale=--epoch', `${SCALE} '--epoch'`],
  ['?epoch=-11644473600&scale=8', null], // the first second of 1601
  ['?epoch=1000000&scale=2', null],
];

run('options', async ({ browser, server }) => {
  for (const [address, said] of CASES) {
    const page = await browser.newPage();
    await page.goto(server.url + address);
    const lines = () => page.errors.filter(line => line.startsWith('kavro'));
    if (said === null) {
      await page.idle();
      const windows = await page.eval('document.querySelectorAll("canvas").length');
      check(windows > 0 && lines().length === 0, `${address}: the game starts (${windows} windows; said ${JSON.stringify(lines())})`);
    } else {
      // The line comes once the code has compiled and main() has read its options.
      const start = Date.now();
      while (lines().length === 0 && Date.now() - start < patienceMs) await new Promise(r => setTimeout(r, 20));
      const windows = await page.eval('document.querySelectorAll("canvas").length');
      check(lines().length === 1 && lines()[0] === said && windows === 0,
        `${address}: says "${said}" and opens no window (said ${JSON.stringify(lines())}, ${windows} windows)`);
    }
    await page.close();
  }
});
