// The page's only door to the native shell. Everything else goes through the service layer.

interface Internals {
  invoke(cmd: string, args?: unknown): Promise<unknown>;
  listen(event: string, handler: (event: { event: string; id: number; payload: unknown }) => void): number;
  unlisten(id: number): void;
  metadata: { windowLabel: string };
  convertFileSrc(path: string): string;
}

declare global {
  interface Window {
    __QUORVANE_INTERNALS__?: Internals;
  }
}

function internals(): Internals | undefined {
  return typeof window === 'undefined' ? undefined : window.__QUORVANE_INTERNALS__;
}

export function isDesktop(): boolean {
  return internals() !== undefined;
}

export function invoke<T>(cmd: string, args?: Record<string, unknown>): Promise<T> {
  const shell = internals();
  if (!shell) return Promise.reject(new Error('Not running in the desktop app.'));
  return shell.invoke(cmd, args) as Promise<T>;
}
