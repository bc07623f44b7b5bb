// The web page's figures, printed as one table with their targets: the transfer size, the
// time from navigation to the first frame against the floor page's (bench/web/floor.c),
// loaded alternately in the same run, the same with nothing left to compile (a bound), the
// CPU the page uses in ten idle seconds, and its memory. The first frame is seen by a script
// the browser runs before each page's own, which notes when a picture first reaches a
// canvas; nothing in either page is there for the benchmark. Exits 1 when a figure misses
// its target.
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { Browser } from '../../tests/web/browser.mjs';
import { serve } from '../../tests/web/server.mjs';

// The published page (for its transfer size), the benchmark's copy beside the floor page
// (the one loaded), and the rounds.
const published = process.argv[2];
const site = process.argv[3];
const rounds = +(process.argv[4] || 21);
// Every file of the page as a server would send it compressed (gzip, level 6).
let transfer = 0;
for (const f of readdirSync(published)) transfer += gzipSync(readFileSync(join(published, f)), { level: 6 }).length;

const FIRST_FRAME_PROBE = `(() => {
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function(...args) {
    if (window.__firstFrame === undefined) {
      window.__firstFrame = performance.now();
      performance.mark('first-frame'); // for the trace of what was compiled before it
    }
    return put.apply(this, args);
  };
})();`;

const server = await serve(site);
// Each load compiles the code afresh, as a player's first visit does: V8 otherwise reuses the
// code an earlier load of the same bytes compiled, while that load's module is still alive
// (its native module cache), and the page would then start on code compiled, some of it
// optimised, in the round before.
const browser = await Browser.launch({ extraArgs: ['--js-flags=--no-wasm-native-module-cache'] });
const browsers = [browser];
const rows = [];
let failed = false;
const row = (figure, value, floor, ratio, target, ok) => {
  rows.push([figure, value, floor, ratio, target]);
  if (!ok) failed = true;
};
try {
  const probed = async b => {
    const p = await b.newPage();
    await p.send('Page.addScriptToEvaluateOnNewDocument', { source: FIRST_FRAME_PROBE });
    return p;
  };
  const page = await probed(browser);
  // Every load fetches every file: the server answers no-cache with nothing to revalidate,
  // and the benchmark's copy of the page has no service worker (run.sh). DevTools' Network
  // domain stays off: while it is on, the renderer's main thread keeps a copy of every
  // response for the inspector, which cost the page 2 to 3 ms (its 440 KB) and the floor
  // about 0.5 ms. Each load checks that its code came from the server.
  const firstFrameIn = p => async url => {
    const asked = server.requests.length;
    await p.goto(url);
    const at = await p.waitFor('window.__firstFrame');
    if (!server.requests.slice(asked).some(path => path.endsWith('.wasm'))) throw new Error(`${url} was not fetched`);
    return at;
  };
  const firstFrame = firstFrameIn(page);
  // A link opened in a new tab: the page starts in a renderer of its own, with nothing the
  // renderer compiled before (the blank page between makes the browser start one).
  const firstFrameFromBlank = async url => {
    await page.goto('about:blank');
    return firstFrame(url);
  };
  const median = xs => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
  const alternate = async (load, floorUrl, kavroUrl) => {
    const kavro = [], floor = [], ratios = [];
    await load(floorUrl);
    await load(kavroUrl);
    for (let i = 0; i < rounds; i++) {
      const f = await load(floorUrl);
      const k = await load(kavroUrl);
      floor.push(f);
      kavro.push(k);
      ratios.push(k / f);
    }
    return { kavro: median(kavro), floor: median(floor), ratio: median(ratios) };
  };
  const floorUrl = server.url + 'floor.html', kavroUrl = server.url + '?epoch=1000000&scale=1';
  const sameTab = await alternate(firstFrame, floorUrl, kavroUrl);
  const newTab = await alternate(firstFrameFromBlank, floorUrl, kavroUrl);

  // The code the browser compiles on the page's main thread before its first frame, in one
  // traced load of each page: WebAssembly is compiled lazily, each function as it is first
  // called, so this is what the start-up runs (its size, not its time: a figure that does not
  // move with the machine's load).
  const compiledBeforeFirstFrame = async (url, p = page) => {
    const b = p.browser;
    const events = [];
    const done = new Promise(resolve => b.listeners.push(m => {
      if (m.method === 'Tracing.dataCollected') events.push(...m.params.value);
      if (m.method === 'Tracing.tracingComplete') resolve();
    }));
    await b.send('Tracing.start', {
      traceConfig: { includedCategories: ['disabled-by-default-v8.wasm.detailed', 'blink.user_timing'] },
      transferMode: 'ReportEvents',
    });
    await firstFrameIn(p)(url);
    await b.send('Tracing.end');
    await done;
    b.listeners.pop();
    const mark = events.find(e => e.name === 'first-frame');
    const compiled = events.filter(e => e.name === 'wasm.CompileBaseline' && e.pid === mark.pid && e.tid === mark.tid && e.ts < mark.ts);
    return { functions: compiled.length, bytes: compiled.reduce((sum, e) => sum + e.args.bodySize, 0) };
  };
  const kavroCompiled = await compiledBeforeFirstFrame(kavroUrl);
  const floorCompiled = await compiledBeforeFirstFrame(floorUrl);

  // Ten idle seconds of each page, once it has settled: the browser finishes compiling
  // and collecting after a load, later the busier the machine, so each page first waits
  // (three seconds at least, thirty at most) for a second in which its renderer worked
  // no more than a millisecond. Then the time the renderer spent on tasks, and on script.
  await page.send('Performance.enable');
  const metrics = async () => Object.fromEntries((await page.send('Performance.getMetrics')).metrics.map(m => [m.name, m.value]));
  const sleep = ms => new Promise(r => setTimeout(r, ms));
  const settle = async () => {
    await sleep(2000);
    let last = (await metrics()).TaskDuration;
    for (let waited = 2; waited < 30; waited++) {
      await sleep(1000);
      const now = (await metrics()).TaskDuration;
      if (waited >= 3 && now - last <= 0.001) return;
      last = now;
    }
  };
  // The same renderer loaded both pages some forty times before: what the collector still
  // holds of those pages is collected first, so that the ten seconds count neither
  // page's predecessors.
  await page.send('HeapProfiler.enable');
  const idle = async url => {
    await page.goto(url);
    await page.send('HeapProfiler.collectGarbage');
    await settle();
    const before = await metrics();
    await sleep(10000);
    const after = await metrics();
    return { task: after.TaskDuration - before.TaskDuration, script: after.ScriptDuration - before.ScriptDuration, after };
  };
  // Three windows of each, alternately, and the least of each page's: the browser's own
  // one-off housekeeping (memory purges a few seconds after a load, a late collection,
  // some 4 to 6 ms) lands in one window or another, while anything the page itself does
  // again and again shows in all three.
  const floorIdles = [], kavroIdles = [];
  for (let i = 0; i < 3; i++) {
    floorIdles.push(await idle(server.url + 'floor.html'));
    kavroIdles.push(await idle(server.url + '?epoch=1000000&scale=1'));
  }
  const least = windows => [...windows].sort((a, b) => a.task - b.task)[0];
  const floorIdle = least(floorIdles), kavroIdle = least(kavroIdles);
  const jsHeap = kavroIdles[2].after.JSHeapUsedSize;
  const wasmHeap = await page.eval('Module.HEAPU8.length');

  // The bound of what less compiling can give: the same alternation where V8 hands each load
  // the code the load before compiled (and partly optimised), so that the page compiles
  // nothing before its first frame. What remains over the floor is the rest of the page's
  // work: its parsing and layout, the bytes' hand-over, the start-up's running. It comes last:
  // with this second browser started beside the first one's loads, the page's idle windows
  // came out at 3.6 to 4.0 ms in both runs tried (the cause not found).
  const reusing = await Browser.launch();
  browsers.push(reusing);
  const reusingPage = await probed(reusing);
  const bound = await alternate(firstFrameIn(reusingPage), floorUrl, kavroUrl);
  const boundCompiled = await compiledBeforeFirstFrame(kavroUrl, reusingPage);

  const ms = x => `${x.toFixed(1)} ms`;
  const mb = x => `${(x / 1048576).toFixed(1)} MB`;
  row('transfer size, all files (gzip)', `${(transfer / 1024).toFixed(0)} KB`, '', '', '<= 250 KB', transfer <= 250 * 1024);
  row('navigation to first frame (medians)', ms(sameTab.kavro), ms(sameTab.floor), `${sameTab.ratio.toFixed(2)} x`, '<= 1.3 x floor',
      sameTab.ratio <= 1.3);
  row('the same, each in a new renderer (medians)', ms(newTab.kavro), ms(newTab.floor), `${newTab.ratio.toFixed(2)} x`, 'reported', true);
  const compiledText = c => `${c.functions} functions, ${(c.bytes / 1024).toFixed(1)} KB`;
  row('code compiled before the first frame (traced)', compiledText(kavroCompiled), compiledText(floorCompiled), '', 'reported', true);
  row('bound: the same tab on the code the load before compiled (medians)', ms(bound.kavro), ms(bound.floor),
      `${bound.ratio.toFixed(2)} x`, 'reported', true);
  row('bound: code compiled before the first frame (traced)', compiledText(boundCompiled), '', '', 'reported', true);
  // What the browser does for any page (its own timers and bookkeeping) shows in the
  // floor's figure too: the game's page may add no more than a tick to it.
  row('idle 10 s: script (each of 3)', ms(kavroIdle.script * 1000), ms(floorIdle.script * 1000), '', '0', kavroIdles.every(w => w.script === 0));
  row('idle 10 s: task duration (least of 3)', ms(kavroIdle.task * 1000), ms(floorIdle.task * 1000), '', '<= floor + 0.5 ms',
      kavroIdle.task <= floorIdle.task + 0.0005);
  row('memory: WebAssembly heap', mb(wasmHeap), '', '', 'reported', true);
  row('memory: JavaScript heap used', mb(jsHeap), '', '', 'reported', true);
} finally {
  for (const b of browsers) await b.close();
  await server.stop();
}
console.log('| figure | kavro | floor | ratio | target |');
console.log('|---|---|---|---|---|');
for (const r of rows) console.log(`| ${r.join(' | ')} |`);
process.exit(failed ? 1 : 0);
