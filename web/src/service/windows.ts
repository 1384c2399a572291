// Opening the program's windows. Inside the program each is a native window; in a browser the
// same views are reached by address, every value put into an address encoded.
import { DEFAULT_SERVER } from './auth';
import { withoutBidiControls } from './bidiControls';
import { shell } from './shell';

function navigate(search: string): void {
  window.location.search = search;
}

function openTab(address: string): void {
  window.open(address, '_blank', 'noopener');
}

function query(params: Array<[string, string]>): string {
  return '?' + new URLSearchParams(params).toString();
}

/**
 * A window's title as the desktop draws it: plain text, so the service's names in it lose the
 * controls that would reorder it (an override could make "txt.exe" read "exe.txt", or turn the
 * whole title round). Isolating them instead would leave the text inside each one reordered, and
 * some title bars draw the isolates as boxes.
 */
export function windowTitleText(title: string): string {
  return withoutBidiControls(title);
}

export async function openCaseWindow(matter: { id: string; name: string }): Promise<void> {
  if (shell.isDesktop()) {
    await shell.invoke('open_case', { matterId: matter.id, title: windowTitleText(matter.name) });
    return;
  }
  navigate(query([['view', 'case'], ['matter', matter.id]]));
}

export async function showCasesWindow(): Promise<void> {
  if (shell.isDesktop()) {
    await shell.invoke('show_cases');
    return;
  }
  navigate('');
}

export async function openItemWindow(matterId: string, kind: string, id: string, title: string): Promise<void> {
  if (shell.isDesktop()) {
    await shell.invoke('open_item', { matterId, kind, id, title: windowTitleText(title) });
    return;
  }
  openTab(query([['view', 'item'], ['matter', matterId], ['kind', kind], ['id', id]]));
}

export async function openSettings(pane?: string | null, matterId?: string | null): Promise<void> {
  if (shell.isDesktop()) {
    await shell.invoke('open_prefs', { pane: pane ?? null, matterId: matterId ?? null });
    return;
  }
  const params: Array<[string, string]> = [['view', 'prefs']];
  if (pane != null) params.push(['pane', pane]);
  if (matterId != null) params.push(['matter', matterId]);
  openTab(query(params));
}

export async function openNewCaseWindow(): Promise<void> {
  if (shell.isDesktop()) {
    await shell.invoke('open_new_case');
    return;
  }
  openTab(query([['view', 'newcase']]));
}

export async function printPage(): Promise<void> {
  if (shell.isDesktop()) {
    await shell.invoke('print_window');
    return;
  }
  window.print();
}

export const NOT_A_SERVICE_PAGE = 'Only Quorvane pages can be opened.';

/** A path on this service: one leading "/", so never an address on another host. */
export function isServicePagePath(path: string): boolean {
  return path.startsWith('/') && !path.startsWith('//');
}

/**
 * Shows a page of the service in the user's browser. The path is checked here as the native side
 * checks it, so a browser never opens another host's address either.
 */
export async function openServicePage(path: string): Promise<void> {
  if (!isServicePagePath(path)) throw NOT_A_SERVICE_PAGE;
  if (shell.isDesktop()) {
    await shell.invoke('open_web', { path });
    return;
  }
  openTab(DEFAULT_SERVER + path);
}

/** Titles the page's window: the document's title and, in the program, the native window's. */
export async function setWindowTitle(title: string): Promise<void> {
  const shown = windowTitleText(title);
  document.title = shown;
  if (shell.isDesktop()) await shell.window.setTitle(shown);
}

/**
 * Lets the program draw the window's own parts in the page's theme (null: the system's). A
 * browser draws them itself; a refusal leaves them as they are and the page unaffected.
 */
export async function setWindowTheme(value: 'light' | 'dark' | null): Promise<void> {
  if (shell.isDesktop()) await shell.window.setTheme(value).catch(() => undefined);
}

export async function closeWindow(): Promise<void> {
  if (shell.isDesktop()) await shell.window.close();
  else window.close();
}

/**
 * Closes this window when it is one of the program's. A page in a browser stays: its tab is the
 * user's, and the page has just gone where the user asked.
 */
export async function closeProgramWindow(): Promise<void> {
  if (shell.isDesktop()) await shell.window.close();
}

/** Moves the program's window with the pointer; a browser moves its own. A refusal leaves it where it is. */
export function startWindowDrag(): void {
  if (shell.isDesktop()) void shell.invoke('plugin:window|start_dragging').catch(() => undefined);
}

/** The title the program gave this window; null in a browser, where the page's own title stands. */
export async function programWindowTitle(): Promise<string | null> {
  if (!shell.isDesktop()) return null;
  return shell.window.title();
}

/** The count on the program's icon (null clears it); a browser has no icon to mark. */
export async function setWindowBadge(count: number | null): Promise<void> {
  if (shell.isDesktop()) await shell.window.setBadgeCount(count);
}

/** Tells every window of the program; in a browser there are no other windows to tell. */
export async function emitToPages(event: string, payload?: unknown): Promise<void> {
  if (shell.isDesktop()) await shell.emit(event, payload);
}

/** Follows an event from the native side or another window; nothing arrives in a browser. */
export function onPageEvent(event: string, handler: (payload: unknown) => void): () => void {
  return shell.listen(event, handler);
}
