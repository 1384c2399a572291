// The window's own keys: Ctrl+S (Cmd+S on a Mac) saves, Ctrl+F (Cmd+F) finds.
import { isMac } from '../../service/menu';

export type WindowKey = 'save' | 'find';

export function windowKey(event: Pick<KeyboardEvent, 'key' | 'ctrlKey' | 'metaKey' | 'altKey' | 'shiftKey'>, mac = isMac()): WindowKey | null {
  const mod = mac ? event.metaKey : event.ctrlKey;
  if (!mod || event.altKey || event.shiftKey) return null;
  const key = event.key.toLowerCase();
  if (key === 's') return 'save';
  if (key === 'f') return 'find';
  return null;
}
