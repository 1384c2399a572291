// @vitest-environment jsdom
import { act, renderHook } from '@testing-library/react';
import { beforeEach, describe, expect, it, vi } from 'vitest';

import { fakeInternals } from '../../service/shell.fake';
import { useNativeDrop } from './nativeDrop';

vi.mock('../../service/shell', async (real) => (await import('../../service/shell.fake')).mockShellModule(await real()));

describe('a file dragged onto the new-case window', () => {
  beforeEach(() => fakeInternals.reset());

  it('shows and is taken only while a step accepts one, the first of a drop’s paths', () => {
    const taken: string[] = [];
    const { result, rerender } = renderHook(({ accepting }) => useNativeDrop(accepting, (path) => taken.push(path)), {
      initialProps: { accepting: false },
    });
    act(() => fakeInternals.emit('window-drag-over', { paths: [], position: { x: 1, y: 1 } }));
    expect(result.current).toBe(false);
    rerender({ accepting: true });
    expect(result.current).toBe(true);
    act(() => fakeInternals.emit('window-drag-drop', { paths: ['/complaint.pdf', '/other.pdf'] }));
    expect([result.current, taken]).toEqual([false, ['/complaint.pdf']]);

    rerender({ accepting: false });
    act(() => fakeInternals.emit('window-drag-drop', { paths: ['/late.pdf'] }));
    expect(taken).toEqual(['/complaint.pdf']);
  });
});
