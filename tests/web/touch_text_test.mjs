// A name entered on a phone: the page's own text input takes the browser's focus while
// the name field has the game's, a tap on the field gives it the focus (which brings up an
// on-screen keyboard), and what an on-screen keyboard or an input method sends (text and
// compositions, not key presses) goes into the field as typed; its Enter ends the entry.
// The name is stored and shown after a reload as the runner shows it.
import { EPOCH, Game, canvasPixels, check, distance, folder, headless, reduce, removeFolder, run } from './harness.mjs';

const TO_THE_PROMPT = Array(24).fill('click 164 249');
const NAME = 'Zo\u00eb Kim';
const TABLE = ['key alt+o', 'key down', 'key enter', 'shot table'];

run('touch_text', async ({ server, browser }) => {
  const page = await browser.newPage();
  await page.send('Emulation.setDeviceMetricsOverride', { width: 375, height: 667, deviceScaleFactor: 2, mobile: true });
  await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  await page.goto(server.url + `?epoch=${EPOCH}`);
  await page.idle();
  const game = new Game(page);
  await game.perform(TO_THE_PROMPT);

  const typing = () => page.eval(`(() => { const i = document.getElementById('kavro-typing');
    if (!i) return null; const r = i.getBoundingClientRect();
    return { focused: document.activeElement === i, shown: getComputedStyle(i).display !== 'none',
      x: r.left + r.width / 2, y: r.top + r.height / 2, w: r.width, h: r.height,
      attributes: ['autocomplete', 'autocorrect', 'autocapitalize', 'spellcheck'].map(a => i.getAttribute(a)) }; })()`);
  let t = await typing();
  check(t && t.shown && t.focused && t.w > 20 && t.h > 5, `the name field's text input is over the field with the focus (${JSON.stringify(t)})`);
  check(t && JSON.stringify(t.attributes) === JSON.stringify(['off', 'off', 'off', 'false']),
    `nothing corrects, completes or capitalises what is typed (${JSON.stringify(t && t.attributes)})`);

  // The keyboard put away (the input loses the focus); a tap on the field brings it back.
  await page.eval(`document.getElementById('kavro-typing').blur()`);
  await page.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: t.x, y: t.y }] });
  await page.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await page.idle();
  t = await typing();
  check(t.focused, 'a tap on the field gives the page\'s text input the focus');

  // Text as an on-screen keyboard sends it, then a word composed by an input method.
  await page.send('Input.insertText', { text: 'Zo\u00eb ' });
  await page.send('Input.imeSetComposition', { text: 'Ki', selectionStart: 2, selectionEnd: 2 });
  await page.send('Input.imeSetComposition', { text: 'Kim', selectionStart: 3, selectionEnd: 3 });
  await page.send('Input.insertText', { text: 'Kim' });
  await page.idle();
  const left = await page.eval(`document.getElementById('kavro-typing').value`);
  check(left === '', `the text input keeps nothing of what it passed on (${JSON.stringify(left)})`);
  // The keyboard's Enter (Go, Done) as a key press.
  await game.key('enter');
  await game.key('escape');

  const work = folder();
  try {
    const expected = headless([...TO_THE_PROMPT, `type ${NAME}`, 'key enter', 'key escape', ...TABLE], work);
    const stored = (await game.files())['KavroSco.dat'];
    const first = stored && stored.subarray(0, stored.indexOf(0)).toString('latin1');
    check(first === NAME, `the name is stored as typed (${JSON.stringify(first)})`);
    await page.reload();
    await page.idle();
    await game.perform(TABLE.filter(s => !s.startsWith('shot')));
    const device = (await page.eval(`document.querySelector('canvas[data-active]').dataset.device`)).split(',').map(Number);
    const d = distance(await canvasPixels(page, 'canvas[data-active]'), reduce(expected.table, ...device), 2);
    check(d.off === 0, `after a reload the low scores show the name as the runner does (${JSON.stringify(d)})`);
  } finally {
    removeFolder(work);
  }
  check(page.errors.length === 0, `the page reported no errors${page.errors.length ? ': ' + page.errors.join(' | ') : ''}`);
});
