// @vitest-environment jsdom
// The program draws the window's menu bar itself, so every theme the page takes is passed on.
import { beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';

import { fakeInternals } from '../service/shell.fake';
import { handleThemeMenu, initTheme, setTheme } from './theme';

vi.mock('../service/shell', async (real) => (await import('../service/shell.fake')).mockShellModule(await real()));

// The system's colour scheme, which the test changes as the user's desktop would.
const scheme = new EventTarget();

const told = () => fakeInternals.argsOf('plugin:window|set_theme');
let toldOnLoad: unknown[] = [];

describe('the window’s theme', () => {
  beforeAll(() => {
    window.matchMedia = (() => Object.assign(scheme, { matches: false })) as unknown as typeof window.matchMedia;
    window.localStorage.setItem('qv.theme', 'dark');
    fakeInternals.reset();
    fakeInternals.handle('plugin:window|set_theme', () => null);
    initTheme();
    toldOnLoad = told();
  });
  beforeEach(() => {
    fakeInternals.reset();
    fakeInternals.handle('plugin:window|set_theme', () => null);
  });

  it('is told the stored choice on load', () => {
    expect(toldOnLoad).toEqual([{ value: 'dark' }]);
  });

  it.each([
    ['view.theme.light', { value: 'light' }],
    ['view.theme.dark', { value: 'dark' }],
    ['view.theme.system', { value: null }],
  ])('follows the menu’s %s', (id, args) => {
    handleThemeMenu(id);
    expect(told()).toEqual([args]);
  });

  it.each([
    ['light', { value: 'light' }],
    [null, { value: null }],
    ['sepia', { value: null }],
  ])('follows another window storing %j', (value, args) => {
    window.dispatchEvent(new StorageEvent('storage', { key: 'qv.theme', newValue: value }));
    expect(told()).toEqual([args]);
  });

  it('follows the system’s scheme only while the choice is the system’s', () => {
    setTheme('light');
    scheme.dispatchEvent(new Event('change'));
    setTheme('system');
    scheme.dispatchEvent(new Event('change'));
    expect(told()).toEqual([{ value: 'light' }, { value: null }, { value: null }]);
  });

  it('leaves the page’s theme in place when the program refuses', async () => {
    fakeInternals.handle('plugin:window|set_theme', () => Promise.reject('Command plugin:window|set_theme not allowed by ACL'));
    setTheme('dark');
    await new Promise((resolve) => setTimeout(resolve, 0));
    expect(document.documentElement.getAttribute('data-theme')).toBe('dark');
  });
});
