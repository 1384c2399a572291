import { availableParallelism } from 'node:os';

import react from '@vitejs/plugin-react';
import { defineConfig } from 'vitest/config';

// A browser test file drives a chromium of its own, which keeps about two cores busy while its
// page works (the renderer, its compositor and the browser process, beside the test's own
// process): as many files at once as the machine has pairs of cores (the cores this process may
// use, as `taskset` or a container gives them), as CTest gives each end-to-end test two. More
// would only share the cores out thinner, until a page takes longer to answer than its test
// waits for it.
const browserWorkers = Math.max(1, Math.floor(availableParallelism() / 2));

export default defineConfig({
  plugins: [react()],
  server: { port: 1460, strictPort: true },
  build: {
    outDir: '../dist',
    emptyOutDir: true,
    // Everything the page loads comes from the program's own files: no inline code or data.
    assetsInlineLimit: 0,
    // The cases window's script is large by design (the other windows come as chunks of their
    // own); the size warning is noise.
    chunkSizeWarningLimit: 4096,
    rolldownOptions: {
      output: {
        // The Word export's chunk is named for what it is, not for its entry file.
        chunkFileNames: (chunk) =>
          chunk.facadeModuleId?.endsWith('/composer/export/exportWord.ts')
            ? 'assets/export-docx-[hash].js'
            : 'assets/[name]-[hash].js',
      },
    },
  },
  test: {
    projects: [
      {
        extends: true,
        test: {
          name: 'unit',
          // A file runs in node unless its first line is `// @vitest-environment jsdom`: building a
          // page for a file is most of what the file costs, and most files test plain logic. A
          // file whose subject touches the page (`window`, `document`, local storage, a rendered
          // component or hook) asks for one, even where a guard on `typeof window` would let it
          // pass without.
          environment: 'node',
          include: ['src/**/*.test.{ts,tsx}', 'tests/*.test.ts'],
          setupFiles: ['src/testSetup.ts'],
          // Each file still gets a worker of its own, so nothing one file leaves behind reaches
          // another; a thread starts sooner than a process, and starting is much of what a short
          // file costs.
          pool: 'threads',
          // One file per core. Vitest's own default keeps a core back for its main process, which
          // is mostly idle here: on two cores that ran one file at a time.
          maxWorkers: availableParallelism(),
          // A deadline for a test that hangs, not a measure of speed: on a machine loaded many times
          // over its cores, a test that renders a whole window takes several seconds.
          testTimeout: 30_000,
        },
      },
      {
        extends: true,
        test: {
          name: 'browser',
          environment: 'node',
          include: ['tests/browser/**/*.test.ts'],
          globalSetup: ['tests/browser/globalSetup.ts'],
          maxWorkers: browserWorkers,
          // A project with a worker count of its own runs in a group of its own: after the unit
          // tests, which take every core.
          sequence: { groupOrder: 1 },
          testTimeout: 60_000,
          hookTimeout: 120_000,
          // A page on a loaded machine may take seconds to show what a press did: a poll waits
          // for the condition that long, not the one second it would by default.
          expect: { poll: { timeout: 20_000 } },
        },
      },
    ],
  },
});
