// A stand-in for the program's shell, put into each page before its scripts run so that the
// built page takes its desktop paths. Serialised into the page: it must use nothing from outside.

export interface FakeShellHandle {
  calls: Array<{ cmd: string; args: unknown }>;
  emit(event: string, payload: unknown): void;
  /** Gives `cmd` an answer of a test's own (a later init script of the page sets it). */
  answer(cmd: string, give: (args: unknown) => unknown): void;
}

declare global {
  interface Window {
    __fakeShell?: FakeShellHandle;
  }
}

export function installFakeShell(): void {
  const listeners = new Map<number, { event: string; handler: (message: unknown) => void }>();
  let next = 1;
  const calls: Array<{ cmd: string; args: unknown }> = [];
  const emit = (event: string, payload: unknown) => {
    for (const [id, listener] of [...listeners]) {
      if (listener.event === event) listener.handler({ event, id, payload });
    }
  };
  const answers: Record<string, (args: unknown) => unknown> = {
    'plugin:event|emit': (args) => {
      const { event, payload } = args as { event: string; payload: unknown };
      emit(event, payload);
      return null;
    },
    'plugin:window|destroy': () => null,
    'plugin:window|set_title': () => null,
    'plugin:window|set_theme': () => null,
  };
  Object.defineProperty(window, '__QUORVANE_INTERNALS__', {
    value: Object.freeze({
      invoke(cmd: string, args?: unknown) {
        calls.push({ cmd, args });
        const answer = answers[cmd];
        try {
          return answer ? Promise.resolve(answer(args)) : Promise.reject(`Command ${cmd} not found`);
        } catch (error) {
          return Promise.reject(error);
        }
      },
      listen(event: string, handler: (message: unknown) => void) {
        const id = next++;
        listeners.set(id, { event, handler });
        return id;
      },
      unlisten(id: number) {
        listeners.delete(id);
      },
      metadata: Object.freeze({ windowLabel: 'main' }),
      convertFileSrc: (path: string) => 'asset://localhost/' + encodeURIComponent(path),
    }),
  });
  window.__fakeShell = {
    calls,
    emit,
    answer: (cmd, give) => {
      answers[cmd] = give;
    },
  };
}
