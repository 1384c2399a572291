// The page's side of sign-in: which service the user chose and which backend answers. The
// session itself lives on the native side; the page only asks for it.
import { StorageKey, readKey, removeKey, writeKey, type BackendChoice } from './localSettings';
import { shell } from './shell';

export const DEFAULT_SERVER = 'https://app.quorvane.test';

/** The service origin the user typed, or the default service. */
export function storedServer(): string {
  return readKey(StorageKey.server) ?? DEFAULT_SERVER;
}

export function storeServer(text: string): void {
  const trimmed = text.trim();
  writeKey(StorageKey.server, trimmed === '' ? DEFAULT_SERVER : trimmed);
}

export function storeBackendChoice(kind: BackendChoice | null): void {
  if (kind === null) removeKey(StorageKey.backend);
  else writeKey(StorageKey.backend, kind);
}

/**
 * Whether this page can sign in: the session lives on the native side, so only the program has
 * one. A page in a browser previews the sample cases and has no one to sign in.
 */
export function signInAvailable(): boolean {
  return shell.isDesktop();
}

export function restoreSession(): Promise<unknown> {
  return shell.invoke('auth_restore', { server: storedServer() });
}

export function signIn(): Promise<unknown> {
  return shell.invoke('auth_sign_in', { server: storedServer() });
}

export function signOut(): Promise<unknown> {
  return shell.invoke('auth_sign_out');
}

/** The service's metadata, asked without a session so the page can check its version first. */
export function serviceMeta(): Promise<unknown> {
  return shell.invoke('api_meta', { server: storedServer() });
}
