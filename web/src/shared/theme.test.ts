// @vitest-environment jsdom
import { beforeAll, beforeEach, describe, expect, it } from 'vitest';

import { handleThemeMenu, initTheme, setTheme } from './theme';

function attribute(): string | null {
  return document.documentElement.getAttribute('data-theme');
}

function otherWindowSets(key: string, newValue: string | null): void {
  window.dispatchEvent(new StorageEvent('storage', { key, newValue }));
}

describe('theme', () => {
  beforeAll(() => initTheme());
  beforeEach(() => document.documentElement.removeAttribute('data-theme'));

  it.each([
    ['view.theme.dark', 'dark', 'dark'],
    ['view.theme.light', 'light', 'light'],
    ['view.theme.system', null, null],
  ])('%s stores %j and applies it here', (id, stored, applied) => {
    window.localStorage.setItem('qv.theme', 'dark');
    expect(handleThemeMenu(id)).toBe(true);
    expect(window.localStorage.getItem('qv.theme')).toBe(stored);
    expect(attribute()).toBe(applied);
  });

  it('leaves other menu ids alone', () => {
    expect(handleThemeMenu('edit.undo')).toBe(false);
  });

  it.each([
    ['dark', 'dark'],
    ['light', 'light'],
    [null, null],
    ['Dark', null],
    ['sepia', null],
  ])('follows another window storing %j', (value, applied) => {
    setTheme('light');
    otherWindowSets('qv.theme', value);
    expect(attribute()).toBe(applied);
  });

  it('ignores other windows’ other keys', () => {
    setTheme('dark');
    otherWindowSets('qv.backend', 'live');
    expect(attribute()).toBe('dark');
  });
});
