// The windows on the page as a desktop keeps them: at the page's scale, sharp (each
// picture pixel a square of device pixels at a whole scale); dragged by
// the caption; minimized to a button that restores them; their pictures unchanged by all
// of it.
import { Game, check, difference, run, runnerShots } from './harness.mjs';

const STEPS = ['shot deal'];

run('window', async ({ browser, server }) => {
  const page = await browser.newPage();
  await page.send('Emulation.setDeviceMetricsOverride', { width: 1000, height: 800, deviceScaleFactor: 1, mobile: false });
  await page.goto(server.url + '?epoch=1000000');
  await page.idle();
  const game = new Game(page);
  const canvas = () => page.eval(`(() => { const c = document.querySelector('canvas[data-active]');
    const r = c.getBoundingClientRect(); return { left: r.left, top: r.top, width: r.width, pixels: c.width,
    scale: +document.documentElement.dataset.scale }; })()`);
  const expected = runnerShots(STEPS);
  const same = async what => {
    const d = difference(await game.picture(), expected.deal);
    check(!d, `${what}: the picture is the runner's${d ? ' (' + d + ')' : ''}`);
  };

  // 397 x 340 on a page of 1000 x 800 less its help line: twice fills 85 % of its height.
  let c = await canvas();
  check(c.scale === 2 && c.pixels === 794 && c.width === 794, `the main window is shown at scale 2 (${JSON.stringify(c)})`);
  await same('at scale 2');

  // A dialog wider than the page at that scale is drawn smaller, alone: the game's scale
  // stays as it is, before, while and after it is open.
  await game.key('alt+h');
  await game.key('enter');
  c = await canvas();
  check(c.scale === 2 && c.left >= 0 && c.left + c.width <= 1000,
    `How to Play, wider than the page at scale 2, fits the page and the scale stays 2 (${JSON.stringify(c)})`);
  await game.key('escape');
  c = await canvas();
  check(c.scale === 2 && c.pixels === 794, `closed, the main window is as it was (${JSON.stringify(c)})`);

  // Dragged by the caption: the window follows the mouse.
  const at = { x: c.left + 100 * 2, y: c.top + 10 * 2 };
  const mouse = (type, x, y) => page.send('Input.dispatchMouseEvent', { type, x, y, button: 'left', buttons: type === 'mouseReleased' ? 0 : 1, clickCount: 1 });
  await mouse('mouseMoved', at.x, at.y);
  await mouse('mousePressed', at.x, at.y);
  await mouse('mouseMoved', at.x - 60, at.y + 30);
  await mouse('mouseReleased', at.x - 60, at.y + 30);
  await page.idle();
  const moved = await canvas();
  check(moved.left === c.left - 60 && moved.top === c.top + 30,
    `dragged by its caption, the window moved with the mouse (from ${c.left},${c.top} to ${moved.left},${moved.top})`);
  await same('dragged');

  // Minimized by its caption's minimize button, left of the greyed maximize one: only a
  // button is left, which restores it.
  await mouse('mouseMoved', moved.left + 350 * 2, moved.top + 11 * 2);
  await mouse('mousePressed', moved.left + 350 * 2, moved.top + 11 * 2);
  await mouse('mouseReleased', moved.left + 350 * 2, moved.top + 11 * 2);
  await page.idle();
  const button = await page.eval(`(() => { const b = document.querySelector('.taskbar button.restore');
    const shown = [...document.querySelectorAll('canvas')].filter(c => c.style.display !== 'none').length;
    if (!b) return { shown }; const r = b.getBoundingClientRect(), style = getComputedStyle(b);
    return { shown, text: b.textContent, x: r.left + r.width / 2, y: r.top + r.height / 2, width: r.width,
      height: r.height, background: style.backgroundColor, inPage: r.left >= 0 && r.bottom <= innerHeight }; })()`);
  check(button.shown === 0 && button.text === 'Kavro', `minimized, the window leaves a button named after it (${JSON.stringify(button)})`);
  check(button.width >= 100 && button.height >= 24 && button.background === 'rgb(192, 192, 192)' && button.inPage,
    `the button is a task bar's, visible on the page (${JSON.stringify(button)})`);
  if (button.text) {
    await mouse('mousePressed', button.x, button.y);
    await mouse('mouseReleased', button.x, button.y);
    await page.idle();
    const back = await canvas();
    const bar = await page.eval(`!!document.querySelector('.taskbar')`);
    check(back.left === moved.left && back.top === moved.top && !bar, 'restored where it was, the task bar gone');
    await same('restored');
  }

  // A press on the page outside the window closes an open menu, as on a desktop, and
  // leaves the game as it was.
  await game.key('alt+g');
  const open = await page.eval(`document.querySelectorAll('canvas.popup').length`);
  await mouse('mouseMoved', 5, 5);
  await mouse('mousePressed', 5, 5);
  await mouse('mouseReleased', 5, 5);
  await page.idle();
  const after = await page.eval(`document.querySelectorAll('canvas.popup').length`);
  check(open === 1 && after === 0, `a click outside the window closes the open menu (${open} open, then ${after})`);
  await same('after the menu closed');
  check(page.errors.length === 0, `the page reported no errors${page.errors.length ? ': ' + page.errors.join(' | ') : ''}`);
});
