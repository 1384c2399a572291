// An in-memory native shell for unit tests: commands answer from handlers the test installs,
// events are delivered synchronously, and a handler may emit events while its command is under
// way (as uploads and streams do). Use it with
//   vi.mock('../service/shell', async (real) => (await import('../service/shell.fake')).mockShellModule(await real()));
import type { Internals, ShellMessage } from './shell';

type CommandHandler = (args: unknown) => unknown;

export interface FakeCall {
  cmd: string;
  args: unknown;
}

export class FakeInternals implements Internals {
  /** When false the page behaves as in an ordinary browser. */
  desktop = true;
  readonly calls: FakeCall[] = [];
  readonly metadata = { windowLabel: 'main' };
  private handlers = new Map<string, CommandHandler>();
  private listeners = new Map<number, { event: string; handler: (message: ShellMessage) => void }>();
  private nextListener = 1;

  constructor() {
    this.reset();
  }

  reset(): void {
    this.desktop = true;
    this.calls.length = 0;
    this.metadata.windowLabel = 'main';
    this.handlers.clear();
    this.listeners.clear();
    // Events emitted by a page reach every page, this one included.
    this.handle('plugin:event|emit', (args) => {
      const { event, payload } = args as { event: string; payload: unknown };
      this.emit(event, payload);
      return null;
    });
  }

  /** Answers `cmd` with the handler's value; a thrown value or a rejected promise rejects it. */
  handle(cmd: string, handler: CommandHandler): this {
    this.handlers.set(cmd, handler);
    return this;
  }

  /** The arguments of every call of `cmd`, in order. */
  argsOf(cmd: string): unknown[] {
    return this.calls.filter((call) => call.cmd === cmd).map((call) => call.args);
  }

  invoke(cmd: string, args?: unknown): Promise<unknown> {
    this.calls.push({ cmd, args });
    const handler = this.handlers.get(cmd);
    if (!handler) return Promise.reject(`Command ${cmd} not found`);
    try {
      return Promise.resolve(handler(args));
    } catch (error) {
      return Promise.reject(error);
    }
  }

  listen(event: string, handler: (message: ShellMessage) => void): number {
    const id = this.nextListener++;
    this.listeners.set(id, { event, handler });
    return id;
  }

  unlisten(id: number): void {
    this.listeners.delete(id);
  }

  listenerCount(event: string): number {
    return [...this.listeners.values()].filter((listener) => listener.event === event).length;
  }

  /** Delivers an event to this page as the native side would. */
  emit(event: string, payload: unknown): void {
    for (const [id, listener] of [...this.listeners]) {
      if (listener.event === event) listener.handler({ event, id, payload });
    }
  }

  convertFileSrc(path: string): string {
    return 'asset://localhost/' + encodeURIComponent(path);
  }
}

export const fakeInternals = new FakeInternals();

export function mockShellModule(real: typeof import('./shell')): typeof import('./shell') {
  return { ...real, shell: real.createShell(() => (fakeInternals.desktop ? fakeInternals : undefined)) };
}
