// Builds the composer editor's test page with the front end's own build and serves it on loopback.
import { copyFile, mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { build } from 'vite';

import { startStaticServer } from './staticServer';

export async function serveComposerPage(): Promise<{ url: string; close: () => Promise<void> }> {
  const web = join(import.meta.dirname, '..', '..');
  const outDir = await mkdtemp(join(tmpdir(), 'qv-composer-'));
  await build({
    root: web,
    logLevel: 'error',
    build: {
      outDir,
      emptyOutDir: true,
      rollupOptions: { input: { composer: join(import.meta.dirname, 'pages', 'composer-editor.html') } },
    },
  });
  // A path that names no file (the favicon) gets the server's fallback page.
  const page = join(outDir, 'tests', 'browser', 'pages', 'composer-editor.html');
  await copyFile(page, join(outDir, 'index.html'));
  const server = await startStaticServer(outDir);
  return {
    url: `${server.url.replace(/\/$/, '')}/tests/browser/pages/composer-editor.html`,
    async close() {
      await server.close();
      await rm(outDir, { recursive: true, force: true });
    },
  };
}
