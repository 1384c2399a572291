// The native side for the autosave benchmark, put in place before the page's shell loads: the
// case folder and the service answer as the program does, one event-loop turn after each call,
// fingerprinting the file on request as the program's `drive_fingerprint` does.
type Handler = (args: Record<string, unknown>) => unknown;

const files = new Map<string, string>();
let revision = 1;

async function sha256Hex(text: string): Promise<string> {
  const digest = await crypto.subtle.digest('SHA-256', new TextEncoder().encode(text));
  return Array.from(new Uint8Array(digest), (byte) => byte.toString(16).padStart(2, '0')).join('');
}

const handlers: Record<string, Handler> = {
  drive_read: (args) => files.get(args.relativePath as string) ?? null,
  drive_write: (args) => {
    files.set(args.relativePath as string, args.text as string);
    return null;
  },
  drive_fingerprint: (args) => {
    const text = files.get(args.relativePath as string);
    if (text === undefined) throw { status: 404, code: 'missing', message: 'The file isn’t in the case folder any more.' };
    return sha256Hex(text);
  },
  api_request: (args) => {
    const body = args.body as Record<string, unknown> | null;
    if (args.method === 'PUT') {
      revision = Number(body?.baseVersionId ?? revision) + 1;
      return { versionId: String(revision), savedAt: new Date().toISOString(), words: Number(body?.words ?? 0) };
    }
    if (args.method === 'POST' && String(args.path).endsWith('/lock')) {
      return { lock: { userId: 'u-1', name: 'Bench', until: '2099-01-01T00:00:00.000Z', mine: true } };
    }
    return null;
  },
};

const turn = () => new Promise<void>((resolve) => setTimeout(resolve, 0));

Object.defineProperty(window, '__QUORVANE_INTERNALS__', {
  value: {
    metadata: { windowLabel: 'bench' },
    async invoke(cmd: string, args: Record<string, unknown> = {}) {
      await turn();
      const handler = handlers[cmd];
      if (!handler) throw `Command ${cmd} not found`;
      const answer = await handler(args);
      await turn();
      return answer;
    },
    listen: () => 0,
    unlisten: () => {},
    convertFileSrc: (path: string) => 'asset://localhost/' + encodeURIComponent(path),
  },
});

window.localStorage.setItem('qv.backend', 'live');
window.localStorage.setItem('qv.drive.bench-case', '/cases/bench');

export const benchFiles = files;
