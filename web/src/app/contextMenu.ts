// The page is an application, not a document: the browser's menu (Back, Reload, Inspect) has no
// place in it. It stays where it helps, in fields and in text marked for selecting.
const KEEPS_MENU = 'input, textarea, .selectable';

export function keepsContextMenu(target: EventTarget | null): boolean {
  const element = target instanceof Element ? target : target instanceof Node ? target.parentElement : null;
  return element?.closest(KEEPS_MENU) != null;
}

export function installContextMenuRule(): void {
  window.addEventListener('contextmenu', (event) => {
    if (!keepsContextMenu(event.target)) event.preventDefault();
  });
}
