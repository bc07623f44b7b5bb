// A pop-up menu on the page is a canvas of its own over the others: the name prompt's
// shortcut menu opens with its corner at the click and reaches past the small dialog, its
// items answer the mouse there, and it goes when closed. What the page shows is the runner's
// picture for the same inputs.
import { Game, check, difference, run, runnerShots } from './harness.mjs';

const STOCK = 'click 164 249';
const TO_PROMPT = [...Array(24).fill(STOCK), 'type Kay'];
const MENU = 'click 180 62 right';

run('popup', async ({ browser, server }) => {
  const expected = runnerShots([...TO_PROMPT, MENU, 'shot menu', 'key a', 'shot selected']);
  const game = await Game.open(browser, server.url);
  const page = game.page;
  await game.perform(TO_PROMPT);
  const where = () => page.eval(`(() => {
    const d = document.querySelector('canvas[data-active]'), r = d.getBoundingClientRect();
    const unit = r.width / d.width * (+document.documentElement.dataset.scale);
    const [left, top] = d.dataset.client.split(',').map(Number);
    const popups = [...document.querySelectorAll('canvas.popup')].filter(p => p.style.display !== 'none')
      .map(p => { const q = p.getBoundingClientRect(); return { left: q.left, top: q.top, right: q.right, bottom: q.bottom }; });
    return { dialog: { left: r.left, top: r.top, right: r.right, bottom: r.bottom }, client: { x: r.left + left * unit, y: r.top + top * unit }, unit, popups };
  })()`);
  const shots = await game.perform([MENU, 'shot menu']);
  const open = await where();
  check(open.popups.length === 1, `the menu is one canvas of its own (${open.popups.length})`);
  const menu = open.popups[0];
  if (menu) {
    check(Math.abs(menu.left - (open.client.x + 180 * open.unit)) < 0.5 && Math.abs(menu.top - (open.client.y + 62 * open.unit)) < 0.5,
      `its corner is at the click (${JSON.stringify(menu)}, the client area at ${JSON.stringify(open.client)})`);
    check(menu.right > open.dialog.right, `it reaches past the dialog's right edge (${menu.right} > ${open.dialog.right})`);
  }
  const d = difference(shots.menu, expected.menu);
  check(!d, `the page shows the runner's picture${d ? ' (' + d + ')' : ''}`);

  // Its last item, past the dialog's edge, chosen by the mouse: Select All.
  if (menu) {
    const x = menu.right - 8, y = menu.bottom - 8;
    for (const type of ['mouseMoved', 'mousePressed', 'mouseReleased'])
      await page.send('Input.dispatchMouseEvent', { type, x, y, button: 'left', clickCount: 1 });
    await page.idle();
  }
  const closed = await where();
  check(closed.popups.length === 0, 'chosen, the menu\'s canvas is gone');
  const after = await game.picture();
  const e = difference(after, expected.selected);
  check(!e, `Select All chosen by the mouse selects the name as its key does in the runner${e ? ' (' + e + ')' : ''}`);
  check(page.errors.length === 0, `the page reported no errors${page.errors.length ? ': ' + page.errors.join(' | ') : ''}`);
});
