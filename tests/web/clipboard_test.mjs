// The clipboard in the name prompt: text another program copied comes in with the user's
// paste, as the runner's clipboard gives it; a copy in the field reaches the browser's
// clipboard.
import { Game, check, difference, folder, headless, removeFolder, run } from './harness.mjs';

const TO_THE_PROMPT = Array(24).fill('click 164 249');

run('clipboard', async ({ browser, server }) => {
  await browser.send('Browser.grantPermissions', { origin: server.url.replace(/\/$/, ''),
    permissions: ['clipboardReadWrite', 'clipboardSanitizedWrite'] });
  const game = await Game.open(browser, server.url);
  await game.perform(TO_THE_PROMPT);
  await game.page.eval(`navigator.clipboard.writeText('Zo\\u00eb & Kim')`);
  const shots = await game.perform(['key ctrl+v', 'shot pasted']);
  const work = folder();
  try {
    const expected = headless([...TO_THE_PROMPT, 'clipboard Zo\u00eb & Kim', 'key ctrl+v', 'shot pasted'], work);
    const d = difference(shots.pasted, expected.pasted);
    check(!d, `the browser's clipboard pasted into the name field is the runner's picture${d ? ' (' + d + ')' : ''}`);
  } finally {
    removeFolder(work);
  }
  await game.perform(['key home', 'key shift+end', 'key ctrl+c']);
  const copied = await game.page.eval('navigator.clipboard.readText()');
  check(copied === 'Zo\u00eb & Kim', `a copy in the field is on the browser's clipboard (${JSON.stringify(copied)})`);
  check(game.page.errors.length === 0, `the page reported no errors${game.page.errors.length ? ': ' + game.page.errors.join(' | ') : ''}`);
});
