// Serves a build folder as the program's page protocol does: a path that names no file gets the
// page, and the page comes with the program's content-security policy, so a build that needs an
// inline script or a remote address fails here as it would in the program.
import { readFile } from 'node:fs/promises';
import { createServer } from 'node:http';
import type { AddressInfo } from 'node:net';
import { extname, join, normalize, sep } from 'node:path';

const CSP =
  "default-src 'self'; img-src 'self' data: blob: asset: http://asset.localhost; " +
  "media-src 'self' asset: http://asset.localhost; frame-src 'self' asset: http://asset.localhost; " +
  "object-src 'self' asset: http://asset.localhost; style-src 'self' 'unsafe-inline'; font-src 'self' data:; " +
  "script-src 'self'; connect-src 'self' ipc: http://ipc.localhost";

const TYPES: Record<string, string> = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.svg': 'image/svg+xml',
};

export async function startStaticServer(root: string): Promise<{ url: string; close: () => Promise<void> }> {
  const assets = join(root, 'assets') + sep;
  const server = createServer(async (request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url ?? '/', 'http://x').pathname));
    let file = join(root, path === '/' ? 'index.html' : path);
    let body: Buffer;
    try {
      if (!file.startsWith(root)) throw new Error('outside');
      body = await readFile(file);
    } catch {
      file = join(root, 'index.html');
      body = await readFile(file);
    }
    const type = TYPES[extname(file)] ?? 'application/octet-stream';
    const headers: Record<string, string> = { 'content-type': type };
    if (type.startsWith('text/html')) headers['content-security-policy'] = CSP;
    // A file under assets/ is named for its content's hash: it never changes under its name, so
    // the browser may keep it, and its compiled code with it, for every page after the first. The
    // page itself (and whatever a missing name falls back to) is asked for each time.
    if (file.startsWith(assets)) headers['cache-control'] = 'public, max-age=31536000, immutable';
    response.writeHead(200, headers);
    response.end(body);
  });
  await new Promise<void>((resolve) => server.listen(0, '127.0.0.1', resolve));
  const { port } = server.address() as AddressInfo;
  return {
    url: `http://127.0.0.1:${port}/`,
    close: () => new Promise((resolve) => server.close(() => resolve())),
  };
}
