import { describe, expect, it } from 'vitest';

import { windowKey } from './keys';

const press = (key: string, mods: Partial<Record<'ctrlKey' | 'metaKey' | 'altKey' | 'shiftKey', boolean>> = {}) => ({
  key, ctrlKey: false, metaKey: false, altKey: false, shiftKey: false, ...mods,
});

describe('the window’s keys', () => {
  it.each([
    [press('s', { ctrlKey: true }), false, 'save'],
    [press('F', { ctrlKey: true }), false, 'find'],
    [press('s', { metaKey: true }), true, 'save'],
    [press('s', { ctrlKey: true }), true, null],
    [press('s', { ctrlKey: true, shiftKey: true }), false, null],
    [press('f', { ctrlKey: true, altKey: true }), false, null],
    [press('s'), false, null],
    [press('p', { ctrlKey: true }), false, null],
  ] as const)('%j on a Mac %s is %s', (event, mac, key) => {
    expect(windowKey(event, mac)).toBe(key);
  });
});
