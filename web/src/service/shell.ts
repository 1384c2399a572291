// The page's only door to the native shell. The shell puts its internals object on the window
// before any page script runs; this module is the one place that reads it. Everything else in
// the page goes through `shell` (or, better, the service layer's wrappers around it), so that
// every native call has one spelling and a browser fallback can sit next to it.

export interface ShellMessage {
  event: string;
  id: number;
  payload: unknown;
}

export interface Internals {
  invoke(cmd: string, args?: unknown): Promise<unknown>;
  listen(event: string, handler: (message: ShellMessage) => void): number;
  unlisten(id: number): void;
  /**
   * `reloaded`: the window's page had been lost (its web process ended) and this page is the
   * one the shell loaded again in its place.
   */
  metadata: { windowLabel: string; reloaded?: boolean };
  convertFileSrc(path: string): string;
}

declare global {
  interface Window {
    __QUORVANE_INTERNALS__?: Internals;
  }
}

export type Invoke = (cmd: string, args?: unknown) => Promise<unknown>;

export interface DialogFilter {
  name: string;
  extensions: string[];
}

export interface OpenDialogOptions {
  multiple?: boolean;
  directory?: boolean;
  defaultPath?: string;
  title?: string;
  filters?: DialogFilter[];
}

export interface SaveDialogOptions {
  defaultPath?: string;
  title?: string;
  filters?: DialogFilter[];
}

export interface UpdateInfo {
  rid: number;
  version: string;
  currentVersion: string;
  date?: string | null;
  body?: string | null;
}

const CLOSE_REQUESTED = 'window-close-requested';

/**
 * Builds the door over whatever internals the page was given. `internals` is asked on every call
 * so that tests can switch a fake in and out; the page itself passes the object it found at load.
 */
export function createShell(internals: () => Internals | undefined) {
  const invoke: Invoke = (cmd, args) => {
    const bridge = internals();
    if (!bridge) return Promise.reject('Not running in the desktop app.');
    try {
      return bridge.invoke(cmd, args);
    } catch (error) {
      return Promise.reject(error);
    }
  };

  /** Subscribes to a native or page-to-page event; returns the function that unsubscribes. */
  function listen(event: string, handler: (payload: unknown) => void): () => void {
    const bridge = internals();
    if (!bridge) return () => {};
    const id = bridge.listen(event, (message) => handler(message.payload));
    let live = true;
    return () => {
      if (!live) return;
      live = false;
      bridge.unlisten(id);
    };
  }

  const dialogChunk = () => import('./plugins/dialog');
  const notificationChunk = () => import('./plugins/notification');
  const updaterChunk = () => import('./plugins/updater');

  return {
    isDesktop: (): boolean => internals() !== undefined,
    windowLabel: (): string => internals()?.metadata.windowLabel ?? '',
    /** This page took the place of the window's page that was lost; whatever that had not saved is gone. */
    wasReloaded: (): boolean => internals()?.metadata.reloaded === true,
    invoke,
    listen,
    emit: (event: string, payload?: unknown) => invoke('plugin:event|emit', { event, payload: payload ?? null }),

    /** Calls on the page's own window. */
    window: {
      title: () => invoke('plugin:window|title') as Promise<string>,
      setTitle: (value: string) => invoke('plugin:window|set_title', { value }),
      close: () => invoke('plugin:window|close'),
      /** Closes without another close request. */
      destroy: () => invoke('plugin:window|destroy'),
      setBadgeCount: (value: number | null) => invoke('plugin:window|set_badge_count', { value }),
      /** The theme the window's own parts (its menu bar) draw in; null follows the system. */
      setTheme: (value: 'light' | 'dark' | null) => invoke('plugin:window|set_theme', { value }),
      /**
       * While the page listens, the shell hands close requests to it instead of closing; the
       * page must then destroy the window itself. Closes the window rules refuse never arrive.
       */
      onCloseRequested: (handler: () => void) => listen(CLOSE_REQUESTED, () => handler()),
    },

    dialog: {
      open: async (options: OpenDialogOptions) => (await dialogChunk()).open(invoke, options),
      save: async (options: SaveDialogOptions) => (await dialogChunk()).save(invoke, options),
    },

    notification: {
      isPermissionGranted: async () => (await notificationChunk()).isPermissionGranted(invoke),
      requestPermission: async () => (await notificationChunk()).requestPermission(invoke),
      notify: async (title: string, body: string) => (await notificationChunk()).notify(invoke, { title, body }),
    },

    updater: {
      check: async (): Promise<UpdateInfo | null> => (await updaterChunk()).check(invoke),
      downloadAndInstall: async (update: UpdateInfo) => (await updaterChunk()).downloadAndInstall(invoke, update),
    },

    restart: async () => (await import('./plugins/process')).relaunch(invoke),
    appVersion: () => invoke('plugin:app|version') as Promise<string>,
    pathJoin: async (...paths: string[]) => (await import('./plugins/path')).join(invoke, paths),

    /** The asset-protocol address through which the page may load a local file. */
    convertFileSrc: (path: string): string | null => internals()?.convertFileSrc(path) ?? null,
  };
}

export type Shell = ReturnType<typeof createShell>;

// Read once: whether the page runs inside the program is fixed for the page's lifetime.
const loaded = typeof window === 'undefined' ? undefined : window.__QUORVANE_INTERNALS__;

export const shell: Shell = createShell(() => loaded);
