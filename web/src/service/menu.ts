// Menu choices reach a view the same way in both worlds: inside the program as the shell's
// "menu" event (sent to every window, so only the focused one acts), in a browser as the few
// shortcuts a page can take over from the browser.
import { useEffect, useRef } from 'react';

import { shell } from './shell';

export type MenuHandler = (id: string) => void;

export const KeyMap: Readonly<Record<string, string>> = Object.freeze({
  'mod+k': 'edit.find',
  'mod+z': 'edit.undo',
  'mod+shift+z': 'edit.redo',
  'mod+w': 'file.close_tab',
  'mod+0': 'view.navigator',
  'mod+alt+0': 'view.inspector',
  'mod+j': 'view.ask_ai',
  'mod+shift+e': 'case.evidence',
});

/** The pressed combination as KeyMap writes it: "mod", "alt", "shift", then the key. */
export function keyCombo(event: KeyboardEvent): string {
  const parts: string[] = [];
  if (event.metaKey || event.ctrlKey) parts.push('mod');
  if (event.altKey) parts.push('alt');
  if (event.shiftKey) parts.push('shift');
  // Shift and Alt change what a digit key types (")" or "º" for 0); the key itself is the digit.
  const digit = /^(?:Digit|Numpad)(\d)$/.exec(event.code);
  parts.push(digit ? digit[1]! : event.key.toLowerCase());
  return parts.join('+');
}

/** Calls `handler` with each menu id meant for this window; returns the unsubscribe function. */
export function onMenuCommand(handler: MenuHandler): () => void {
  if (shell.isDesktop()) {
    return shell.listen('menu', (payload) => {
      if (typeof payload === 'string' && document.hasFocus()) handler(payload);
    });
  }
  const onKey = (event: KeyboardEvent) => {
    const id = KeyMap[keyCombo(event)];
    if (!id) return;
    event.preventDefault();
    handler(id);
  };
  window.addEventListener('keydown', onKey);
  return () => window.removeEventListener('keydown', onKey);
}

/** `onMenuCommand` for a component's lifetime, always calling its latest handler. */
export function useMenuCommand(handler: MenuHandler): void {
  const latest = useRef(handler);
  useEffect(() => {
    latest.current = handler;
  });
  useEffect(() => onMenuCommand((id) => latest.current(id)), []);
}

export function isMac(): boolean {
  if (typeof navigator === 'undefined') return false;
  return /Mac/.test(navigator.platform) || /Mac/.test(navigator.userAgent);
}

/** "⌘K" on a Mac, "Ctrl+K" elsewhere. */
export function shortcutLabel(key: string): string {
  return (isMac() ? '⌘' : 'Ctrl+') + key;
}
