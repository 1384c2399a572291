// The program's own version and its updates. A page in a browser is the service's current one:
// it has no version of its own to show or to check, and nothing here updates it.
import { shell } from './shell';

/** Whether this page belongs to a program that checks for and installs updates. */
export function updatesAvailable(): boolean {
  return shell.isDesktop();
}

/** The program's version; null in a browser. */
export async function programVersion(): Promise<string | null> {
  if (!shell.isDesktop()) return null;
  return shell.appVersion();
}
