// The page against the headless runner, given the same inputs on the same clock: the
// canvas shows the very pictures the runner draws, pixel for pixel, and a played game
// leaves the very same bytes in the browser's storage as in the runner's folder; both
// survive a reload.
import { EPOCH, Game, check, difference, folder, headless, removeFolder, run } from './harness.mjs';

const STOCK = 'click 164 249';
const WHOLE_GAME = [
  'shot deal',
  STOCK, 'shot stock-draw',
  'click 37 170', 'click 253 170', 'shot pyramid-plays',
  'key ctrl+z', 'shot undo',
  'key ctrl+r', 'shot redeal',
  'key ctrl+s', 'shot playable-off',
  'key ctrl+s', 'shot playable-on',
  'key alt+o', 'shot option-menu',
  'key escape', 'key escape',
  'key alt+space', 'shot system-menu',
  'key escape', 'key escape',
  'key f10', 'key right', 'shot f10-bar',
  'key escape',
  'key alt+h', 'key enter', 'shot how-to-play',
  'key escape',
  'key alt+h', 'key up', 'key enter', 'shot about',
  'key escape',
  'key alt+o', 'key down', 'key enter', 'shot low-scores-empty',
  'key escape',
  // The stock to its end: the game is over with a score for the table.
  ...Array(24).fill(STOCK), 'shot name-prompt',
  'type Kay Tester', 'shot name-typed',
  'key tab', 'shot name-tab',
  'key enter', 'shot low-scores',
  'key escape',
];
// After a reload: the table and the preferences as the last game left them.
const AFTER_RELOAD = ['key ctrl+s', 'shot reloaded-playable', 'key alt+o', 'key down', 'key enter', 'shot reloaded-low-scores', 'key escape'];

run('pictures', async ({ server, browser }) => {
  const work = folder();
  try {
    const expected = headless(WHOLE_GAME, work);
    const game = await Game.open(browser, server.url);
    const actual = await game.perform(WHOLE_GAME);
    for (const name of Object.keys(expected)) {
      const d = difference(actual[name], expected[name]);
      check(!d, `${name}: the canvas is the runner's picture${d ? ' (' + d + ')' : ''}`);
    }
    const { readFileSync } = await import('node:fs');
    const { join } = await import('node:path');
    let files = await game.files();
    for (const name of ['KavroSco.dat', 'KavroPrf.dat']) {
      const want = readFileSync(join(work, name));
      check(files[name] && Buffer.compare(files[name], want) === 0,
        `${name}: the stored bytes are the runner's (${files[name]?.length ?? 'no'} bytes, expected ${want.length})`);
    }

    // The runner's second run in the same folder, against the page loaded again.
    const again = headless(AFTER_RELOAD, work, EPOCH + 1);
    await game.page.goto(server.url + `?epoch=${EPOCH + 1}&scale=1`);
    await game.page.idle();
    const reloaded = await game.perform(AFTER_RELOAD);
    for (const name of Object.keys(again)) {
      const d = difference(reloaded[name], again[name]);
      check(!d, `${name}: after a reload the page shows what the files hold${d ? ' (' + d + ')' : ''}`);
    }
    files = await game.files();
    const prefs = readFileSync(join(work, 'KavroPrf.dat'));
    check(files['KavroPrf.dat'] && Buffer.compare(files['KavroPrf.dat'], prefs) === 0,
      'KavroPrf.dat: the preference changed after the reload is stored as the runner stores it');
    // Exit ends the program; the page says so and starts it again on request.
    await game.key('ctrl+x', true);
    await game.page.waitFor('document.documentElement.dataset.ended !== undefined');
    const shown = await game.page.eval(`[getComputedStyle(document.getElementById('ended')).display,
      document.querySelectorAll('canvas').length, document.getElementById('ended').textContent.trim().split(/\\s+/).join(' ')]`);
    check(shown[0] !== 'none' && shown[1] === 0 && /The game has ended\. Start again/.test(shown[2]),
      `after Exit the page shows that the game has ended, and no window (${JSON.stringify(shown)})`);
    const button = await game.page.eval(`(() => { const r = document.getElementById('again').getBoundingClientRect();
      return [r.left + r.width / 2, r.top + r.height / 2]; })()`);
    for (const type of ['mousePressed', 'mouseReleased'])
      await game.page.send('Input.dispatchMouseEvent', { type, x: button[0], y: button[1], button: 'left', clickCount: 1 });
    await game.page.waitFor('document.readyState === "complete" && document.querySelector("canvas[data-active]")');
    await game.page.idle();
    await game.page.waitFor('document.title !== "Kavro"'); // the score comes with the accessible mirror
    const restarted = await game.page.eval(`[document.documentElement.dataset.ended === undefined,
      document.querySelectorAll('canvas').length, document.title]`);
    check(restarted[0] && restarted[1] === 1 && restarted[2] === 'Kavro \u2014 score 28',
      `Start again starts the game anew (${JSON.stringify(restarted)})`);
    // The button has the focus, and takes Enter and Space as any button does.
    for (const key of ['enter', 'space']) {
      await game.key('ctrl+x', true);
      await game.page.waitFor('document.documentElement.dataset.ended !== undefined');
      const focused = await game.page.eval(`document.activeElement === document.getElementById('again')`);
      // As a keyboard sends them: Enter with its carriage return, Space with its space.
      const [k, code, vk, text] = key === 'enter' ? ['Enter', 'Enter', 13, '\r'] : [' ', 'Space', 32, ' '];
      await game.page.send('Input.dispatchKeyEvent', { type: 'keyDown', key: k, code, windowsVirtualKeyCode: vk, text });
      await game.page.send('Input.dispatchKeyEvent', { type: 'keyUp', key: k, code, windowsVirtualKeyCode: vk });
      const again = await game.page.waitFor(`document.documentElement.dataset.ended === undefined &&
        document.querySelectorAll('canvas').length === 1`, 5000).catch(() => false);
      check(focused && again, `on the end screen, ${key} on the focused Start again starts the game anew`);
      await game.page.idle();
    }
    check(game.page.errors.length === 0, `the page reported no errors${game.page.errors.length ? ': ' + game.page.errors.join(' | ') : ''}`);
  } finally {
    removeFolder(work);
  }
});
