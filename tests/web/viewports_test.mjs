// The page on the screens people open it on: phones and tablets (touch, either way up),
// laptop and desktop browser windows, a 4K screen and a window too small for the game.
// On each the main window fills at least 85 % of the page's limiting side (the smallest
// shows it whole), centred; it is drawn sharp (the canvas is the runner's picture reduced
// by area to the page's size, and the screen shows the canvas pixel for pixel); a tap or
// click on the stock and on a playable card plays them; About and How to Play open inside
// the page without changing the game's scale.
import { EPOCH, Game, canvasPixels, check, decodePng, distance, reduce, run, runnerShots } from './harness.mjs';

// width, height, device pixel ratio, touch screen
const VIEWPORTS = [
  [375, 667, 2, true], [390, 844, 3, true], [844, 390, 3, true], [820, 1180, 2, true], [1180, 820, 2, true],
  [412, 915, 2.625, true], [1280, 650, 1, false], [1366, 625, 1, false], [1536, 730, 1.25, false], [1920, 940, 1, false], [3840, 2160, 2, false], [380, 330, 1, false],
];
const STOCK = [164, 249], PLAYABLE = [37, 170]; // client coordinates: the stock, then a card it makes playable
const STEPS = ['shot deal', `click ${STOCK.join(' ')}`, `click ${PLAYABLE.join(' ')}`, 'shot played',
  'key alt+h', 'key enter', 'shot how-to-play', 'key escape', 'key alt+h', 'key up', 'key enter', 'shot about', 'key escape'];
// The canvas's pixels against the runner's reduced: the fixed-point weights may round a
// channel one level away from the exact average.
const TOLERANCE = 2;
// Large pictures are compared in a sample of about this many device pixels.
const SAMPLE = 300000;
const stepFor = ([w, h]) => Math.max(1, Math.ceil(Math.sqrt(w * h / SAMPLE)));
const sameAsRunner = async (page, picture, device) =>
  distance(await canvasPixels(page, 'canvas[data-active]', stepFor(device)), reduce(picture, ...device, stepFor(device)), TOLERANCE);

run('viewports', async ({ server, browser }) => {
  const expected = runnerShots(STEPS);
  for (const [width, height, ratio, touch] of VIEWPORTS) {
    const name = `${width}x${height}@${ratio}${touch ? ' touch' : ''}`;
    const page = await browser.newPage();
    await page.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: ratio, mobile: touch });
    await page.send('Emulation.setTouchEmulationEnabled', { enabled: touch, maxTouchPoints: touch ? 5 : 1 });
    await page.goto(server.url + `?epoch=${EPOCH}`);
    await page.idle();
    const game = new Game(page);
    const geometry = () => page.eval(`(() => {
      const c = document.querySelector('canvas[data-active]'), d = document.getElementById('desk').getBoundingClientRect();
      const r = c.getBoundingClientRect(), [w, h] = c.dataset.device.split(',').map(Number);
      const [pw, ph] = c.dataset.picture.split(',').map(Number), [cl, ct] = c.dataset.client.split(',').map(Number);
      return { left: r.left, top: r.top, width: w / devicePixelRatio, height: h / devicePixelRatio, device: [w, h],
        picture: [pw, ph], client: [cl, ct], desk: [d.left, d.top, d.width, d.height],
        page: [document.documentElement.clientWidth, document.documentElement.clientHeight],
        scale: document.documentElement.dataset.scale, unit: +c.dataset.unit / devicePixelRatio };
    })()`);
    const g = await geometry();
    const share = Math.max(g.width / width, g.height / height);
    if (width === 380) {
      check(g.left >= 0 && g.top >= 0 && g.left + g.width <= width && g.top + g.height <= height,
        `${name}: the whole window is shown (${g.width.toFixed(0)}x${g.height.toFixed(0)} at ${g.left},${g.top})`);
    } else {
      check(share >= 0.85, `${name}: the window fills ${(share * 100).toFixed(1)} % of the limiting side`);
    }
    const [dl, dt, dw, dh] = g.desk;
    // Within half the unit canvases are placed on, and a pixel of rounding.
    const near = g.unit / 2 + 1;
    check(Math.abs(g.left - dl - (dw - g.width) / 2) <= near && Math.abs(g.top - dt - (dh - g.height) / 2) <= near,
      `${name}: the window is centred on the page (${g.left},${g.top} for ${g.width}x${g.height} on ${dw}x${dh})`);

    // Sharp: the canvas is the picture reduced by area, and the screen shows the canvas.
    let d = await sameAsRunner(page, expected.deal, g.device);
    check(d.off === 0, `${name} (scale ${(+g.scale).toFixed(3)}): the canvas is the runner's picture at that scale (${JSON.stringify(d)})`);
    const clip = { x: g.left, y: g.top, width: Math.min(g.width, 200), height: Math.min(g.height, 200), scale: 1 };
    const shot = decodePng(Buffer.from((await page.send('Page.captureScreenshot', { format: 'png', clip })).data, 'base64'));
    const canvas = await canvasPixels(page, 'canvas[data-active]', 1, [shot.width + 2, shot.height + 2]);
    let wrong = Infinity;
    for (let oy = -1; oy <= 1; oy++)
      for (let ox = -1; ox <= 1; ox++) {
        let n = 0;
        for (let y = 2; y < shot.height - 2; y++)
          for (let x = 2; x < shot.width - 2; x++) {
            const i = (y * shot.width + x) * 3, j = ((y + oy) * canvas.width + x + ox) * 3;
            if (shot.rgb[i] !== canvas.rgb[j] || shot.rgb[i + 1] !== canvas.rgb[j + 1] || shot.rgb[i + 2] !== canvas.rgb[j + 2]) n++;
          }
        wrong = Math.min(wrong, n);
      }
    check(wrong === 0, `${name}: the screen shows the canvas pixel for pixel (${wrong} device pixels differ)`);

    // A tap (or a click) lands where the picture shows the card.
    const at = ([x, y]) => [g.left + (g.client[0] + x + 0.5) * g.width / g.picture[0],
      g.top + (g.client[1] + y + 0.5) * g.height / g.picture[1]];
    for (const target of [STOCK, PLAYABLE]) {
      const [x, y] = at(target);
      if (touch) {
        await page.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
        await page.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
      } else {
        for (const type of ['mouseMoved', 'mousePressed', 'mouseReleased'])
          await page.send('Input.dispatchMouseEvent', { type, x, y, button: 'left', clickCount: 1 });
      }
      await page.idle();
    }
    d = await sameAsRunner(page, expected.played, g.device);
    check(d.off === 0, `${name}: the stock and the card were played (${JSON.stringify(d)})`);

    // The two information dialogs inside the page, the game's scale as it was.
    for (const [dialog, keys] of [['how-to-play', ['alt+h', 'enter']], ['about', ['alt+h', 'up', 'enter']]]) {
      for (const k of keys) await game.key(k);
      const o = await geometry();
      const inside = o.left >= 0 && o.top >= 0 && o.left + o.width <= width + 0.01 && o.top + o.height <= height + 0.01;
      check(inside && o.scale === g.scale, `${name}: ${dialog} is inside the page (${o.width.toFixed(0)}x${o.height.toFixed(0)} at ${o.left},${o.top}), the scale unchanged (${o.scale})`);
      d = await sameAsRunner(page, expected[dialog], o.device);
      check(d.off === 0, `${name}: ${dialog} is the runner's picture at its scale (${JSON.stringify(d)})`);
      await game.key('escape');
    }
    check(page.errors.length === 0, `${name}: the page reported no errors${page.errors.length ? ': ' + page.errors.join(' | ') : ''}`);
    await page.close();
  }
});
