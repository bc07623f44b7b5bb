// The page's files in memory, call by call: files_check.c makes the POSIX calls the kernel
// makes (and the store's puts and reads) on the page's own table, platform/kernel/web/
// web_files.js, built with emscripten as the page is (no runtime file system) and run under
// node. The game's browser tests see only what the game does with its files; this sees
// what each call gives back: the errors, zeros past the end, the access modes, the folders.
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const library = join(here, '..', '..', 'platform', 'kernel', 'web', 'web_files.js');
const folder = mkdtempSync(join(tmpdir(), 'kavro-files-'));
let failed = false;
try {
  const program = join(folder, 'files_check.js');
  // Debian's emscripten runs its tools on node with Debian's own modules.
  const env = { ...process.env, NODE_PATH: '/usr/share/nodejs' };
  execFileSync('emcc', ['-O1', '-Wall', '-Wextra', '-Werror', join(here, 'files_check.c'), '--js-library', library,
    '-sFILESYSTEM=0', '-sENVIRONMENT=node', '-sSINGLE_FILE=1', '-o', program], { env, stdio: 'inherit' });
  const result = spawnSync(process.execPath, [program], { encoding: 'utf8' });
  process.stdout.write(result.stdout);
  const out = result.stdout.split('\n');
  const counted = out.find(line => /^files: \d+ checks, \d+ failed$/.test(line));
  const report = (ok, what) => {
    console.log(`${ok ? 'ok' : 'FAIL'}: ${what}`);
    if (!ok) failed = true;
  };
  report(result.status === 0 && counted && / 0 failed$/.test(counted) && !out.some(line => line.startsWith('FAIL')),
    `every check of the calls holds (${counted || 'no count printed'}; status ${result.status})`);
  // Descriptor 2 goes to console.warn, which node writes to its standard error, a line at a time.
  report(result.stderr.split('\n').includes('files: a line on stderr'),
    `standard error reaches console.warn as a line (got ${JSON.stringify(result.stderr)})`);
} catch (e) {
  console.log(`FAIL: files: ${e.stack || e}`);
  failed = true;
} finally {
  rmSync(folder, { recursive: true, force: true });
}
console.log(failed ? 'files: failed' : 'files: all passed');
process.exit(failed ? 1 : 0);
