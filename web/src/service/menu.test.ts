// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

import { keyCombo, onMenuCommand } from './menu';
import { fakeInternals } from './shell.fake';

vi.mock('./shell', async (real) => (await import('./shell.fake')).mockShellModule(await real()));

describe('onMenuCommand in the program', () => {
  let unsubscribe = () => {};
  beforeEach(() => fakeInternals.reset());
  afterEach(() => {
    unsubscribe();
    vi.restoreAllMocks();
  });

  it('acts on a menu event only while this window has the focus', () => {
    const handler = vi.fn();
    unsubscribe = onMenuCommand(handler);
    const focus = vi.spyOn(document, 'hasFocus');

    focus.mockReturnValue(false);
    fakeInternals.emit('menu', 'edit.undo');
    expect(handler).not.toHaveBeenCalled();

    focus.mockReturnValue(true);
    fakeInternals.emit('menu', 'edit.undo');
    expect(handler).toHaveBeenCalledWith('edit.undo');
  });

  it('stops listening when unsubscribed', () => {
    unsubscribe = onMenuCommand(() => {});
    expect(fakeInternals.listenerCount('menu')).toBe(1);
    unsubscribe();
    expect(fakeInternals.listenerCount('menu')).toBe(0);
  });
});

describe('onMenuCommand in a browser', () => {
  beforeEach(() => {
    fakeInternals.reset();
    fakeInternals.desktop = false;
  });

  it.each([
    [{ key: 'z', code: 'KeyZ', ctrlKey: true }, 'edit.undo'],
    [{ key: 'Z', code: 'KeyZ', metaKey: true, shiftKey: true }, 'edit.redo'],
    [{ key: 'º', code: 'Digit0', metaKey: true, altKey: true }, 'view.inspector'],
    [{ key: 'E', code: 'KeyE', ctrlKey: true, shiftKey: true }, 'case.evidence'],
  ])('maps %j to %s and keeps the browser from acting', (init, id) => {
    const handler = vi.fn();
    const unsubscribe = onMenuCommand(handler);
    const event = new KeyboardEvent('keydown', { ...init, cancelable: true });
    window.dispatchEvent(event);
    unsubscribe();
    expect(handler).toHaveBeenCalledWith(id);
    expect(event.defaultPrevented).toBe(true);
  });

  it('leaves other keys to the browser', () => {
    const handler = vi.fn();
    const unsubscribe = onMenuCommand(handler);
    const event = new KeyboardEvent('keydown', { key: 'c', code: 'KeyC', ctrlKey: true, cancelable: true });
    window.dispatchEvent(event);
    unsubscribe();
    expect(handler).not.toHaveBeenCalled();
    expect(event.defaultPrevented).toBe(false);
  });
});

describe('keyCombo', () => {
  it('writes mod, alt, shift, then the key', () => {
    const event = new KeyboardEvent('keydown', { key: ')', code: 'Digit0', ctrlKey: true, altKey: true, shiftKey: true });
    expect(keyCombo(event)).toBe('mod+alt+shift+0');
  });
});
