import react from '@vitejs/plugin-react';
import { defineConfig } from 'vitest/config';

export default defineConfig({
  plugins: [react()],
  server: { port: 1460, strictPort: true },
  build: {
    outDir: '../dist',
    emptyOutDir: true,
    // Everything the page loads comes from the program's own files: no inline code.
    assetsInlineLimit: 0,
  },
  test: {
    environment: 'jsdom',
    include: ['src/**/*.test.{ts,tsx}'],
  },
});
