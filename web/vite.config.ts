import react from '@vitejs/plugin-react';
import { defineConfig } from 'vitest/config';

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
          environment: 'jsdom',
          include: ['src/**/*.test.{ts,tsx}', 'tests/*.test.ts'],
          setupFiles: ['src/testSetup.ts'],
        },
      },
      {
        extends: true,
        test: {
          name: 'browser',
          environment: 'node',
          include: ['tests/browser/**/*.test.ts'],
          globalSetup: ['tests/browser/globalSetup.ts'],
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
