// Builds the program's page behind composer-case.html (the sample case's files settings set from
// the query) with the front end's own build, and serves it on loopback.
import { copyFile, mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { build } from 'vite';

import { startStaticServer } from './staticServer';

export async function serveComposerCasePage(): Promise<{ url: string; close: () => Promise<void> }> {
  const web = join(import.meta.dirname, '..', '..');
  const outDir = await mkdtemp(join(tmpdir(), 'qv-composer-case-'));
  await build({
    root: web,
    logLevel: 'error',
    build: {
      outDir,
      emptyOutDir: true,
      rollupOptions: { input: { page: join(import.meta.dirname, 'pages', 'composer-case.html') } },
    },
  });
  const page = join(outDir, 'tests', 'browser', 'pages', 'composer-case.html');
  await copyFile(page, join(outDir, 'index.html'));
  const server = await startStaticServer(outDir);
  return {
    url: `${server.url.replace(/\/$/, '')}/tests/browser/pages/composer-case.html`,
    async close() {
      await server.close();
      await rm(outDir, { recursive: true, force: true });
    },
  };
}
