// After one visit the page plays with the network gone: the service worker keeps every
// file. The browser finds the page installable as an app (manifest, icon, worker).
import { Game, check, difference, folder, headless, removeFolder, run } from './harness.mjs';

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
