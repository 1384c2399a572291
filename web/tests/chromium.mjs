// How the tests and the benchmarks start Debian's chromium: headless, and reaching nothing
// beyond loopback (no sync, no component or background downloads, no QUIC).
export const CHROMIUM_PATH = '/usr/bin/chromium';

export const CHROMIUM_ARGS = [
  '--headless',
  '--no-sandbox',
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];
