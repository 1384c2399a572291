// How the tests and the benchmarks start Debian's chromium: headless, and reaching nothing
// beyond loopback (no sync, no component or background downloads, no QUIC).
import { accessSync, constants } from 'node:fs';
import { delimiter, join } from 'node:path';

/** The first of `names` that is an executable file in a folder of PATH. */
function onPath(...names) {
  for (const folder of (process.env.PATH ?? '').split(delimiter)) {
    for (const name of names) {
      const file = join(folder || '.', name);
      try {
        accessSync(file, constants.X_OK);
        return file;
      } catch {
        // Not here: the next folder.
      }
    }
  }
  return undefined;
}

function chromiumPath() {
  if (process.env.QV_CHROMIUM) return process.env.QV_CHROMIUM;
  const found = onPath('chromium', 'chromium-browser');
  if (found === undefined) {
    throw new Error('No chromium on PATH: install it (scripts/setup does) or set QV_CHROMIUM to its path.');
  }
  return found;
}

/** The browser: `QV_CHROMIUM` when set, else the first `chromium` (or `chromium-browser`) on PATH. */
export const CHROMIUM_PATH = chromiumPath();

// Chromium's sandbox cannot start as root; anyone else keeps it, as a user's browser does.
// (Playwright drops it unless told otherwise, so its launch options say the same.)
export const CHROMIUM_SANDBOX = process.getuid?.() !== 0;

export const CHROMIUM_ARGS = [
  '--headless',
  ...(CHROMIUM_SANDBOX ? [] : ['--no-sandbox']),
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];
