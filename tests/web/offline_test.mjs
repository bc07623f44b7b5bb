// After one visit the page plays with the network gone: the service worker keeps every
// file. The browser finds the page installable as an app (manifest, icon, worker).
import { Game, check, decodePng, difference, folder, headless, removeFolder, run } from './harness.mjs';

const STEPS = ['shot deal', 'click 164 249', 'shot stock-draw'];

run('offline', async ({ server, browser }) => {
  const game = await Game.open(browser, server.url);
  await game.page.waitFor(`navigator.serviceWorker.ready.then(r => !!r.active && r.active.state === 'activated')`);
  const { installabilityErrors } = await game.page.send('Page.getInstallabilityErrors');
  check(installabilityErrors.length === 0,
    `the browser can install the page as an app${installabilityErrors.length ? ': ' + JSON.stringify(installabilityErrors) : ''}`);
  const manifest = await game.page.send('Page.getAppManifest');
  check(manifest.errors.length === 0 && /"kavro-256.png"/.test(manifest.data),
    `the manifest reads without errors and names the large icon${manifest.errors.length ? ': ' + JSON.stringify(manifest.errors) : ''}`);
  // The icons a phone's launcher and an installed app ask for: 192 and 512 pixels, and a
  // maskable one, an opaque square (the desk's colour at its corners).
  const icons = JSON.parse(manifest.data).icons;
  for (const [size, purpose] of [[192, 'any'], [512, 'any'], [512, 'maskable']]) {
    const icon = icons.find(i => i.sizes === `${size}x${size}` && (i.purpose || 'any').split(' ').includes(purpose));
    const png = icon && decodePng(Buffer.from(await (await fetch(new URL(icon.src, server.url))).arrayBuffer()));
    const corner = png && [...png.rgb.subarray(0, 3)];
    check(png && png.width === size && png.height === size &&
      (purpose !== 'maskable' || JSON.stringify(corner) === '[0,128,128]'),
      `the manifest's ${purpose} icon of ${size} pixels is there (${icon ? icon.src + ' ' + (png && png.width) + ' ' + JSON.stringify(corner) : 'none'})`);
  }

  await server.stop();
  await game.page.goto(server.url + '?epoch=1000000&scale=1');
  await game.page.idle();
  const shots = await game.perform(STEPS);
  const work = folder();
  try {
    const expected = headless(STEPS, work);
    for (const name of Object.keys(expected)) {
      const d = difference(shots[name], expected[name]);
      check(!d, `offline, ${name} is the runner's picture${d ? ' (' + d + ')' : ''}`);
    }
  } finally {
    removeFolder(work);
  }
  check(game.page.errors.length === 0, `the page reported no errors${game.page.errors.length ? ': ' + game.page.errors.join(' | ') : ''}`);
});
