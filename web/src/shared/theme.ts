// The theme is chosen per computer and followed by every open window. The root element carries
// `data-theme` only for an explicit choice; without it the style sheet follows the system.
import {
  StorageKey,
  onOtherWindowChange,
  parseTheme,
  readThemeChoice,
  removeKey,
  writeKey,
} from '../service/localSettings';
import { setWindowTheme } from '../service/windows';

export type Theme = 'system' | 'light' | 'dark';

export const THEME_MENU: Readonly<Record<string, Theme>> = Object.freeze({
  'view.theme.system': 'system',
  'view.theme.light': 'light',
  'view.theme.dark': 'dark',
});

export function applyTheme(theme: Theme): void {
  const root = document.documentElement;
  if (theme === 'system') root.removeAttribute('data-theme');
  else root.setAttribute('data-theme', theme);
  // The native menu bar is outside the page: the program is told, every time, what to follow.
  void setWindowTheme(theme === 'system' ? null : theme);
}

export function storedTheme(): Theme {
  return readThemeChoice() ?? 'system';
}

export function setTheme(theme: Theme): void {
  if (theme === 'system') removeKey(StorageKey.theme);
  else writeKey(StorageKey.theme, theme);
  // A window does not hear its own storage change, so it applies the choice itself.
  applyTheme(theme);
}

/** Applies the stored theme and follows changes made in other windows. */
export function initTheme(): void {
  applyTheme(storedTheme());
  onOtherWindowChange(StorageKey.theme, (value) => applyTheme(parseTheme(value) ?? 'system'));
  window.matchMedia?.('(prefers-color-scheme: dark)').addEventListener('change', () => {
    if (storedTheme() === 'system') void setWindowTheme(null);
  });
}

/** Handles a theme menu id; false for any other id. */
export function handleThemeMenu(id: string): boolean {
  const theme = THEME_MENU[id];
  if (!theme) return false;
  setTheme(theme);
  return true;
}
