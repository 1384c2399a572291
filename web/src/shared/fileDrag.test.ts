// @vitest-environment jsdom
import { act, renderHook } from '@testing-library/react';
import { beforeEach, describe, expect, it, vi } from 'vitest';

import { fakeInternals } from '../service/shell.fake';
import { droppedPaths, useFileDrag } from './fileDrag';

vi.mock('../service/shell', async (real) => (await import('../service/shell.fake')).mockShellModule(await real()));

const DRAG_EVENTS = ['window-drag-enter', 'window-drag-over', 'window-drag-drop', 'window-drag-leave'];
const at = { position: { x: 300, y: 200 } };
type Step = [event: string, payload: unknown];

describe('files dragged onto a window', () => {
  beforeEach(() => fakeInternals.reset());

  it.each<[string, Step[], boolean[], string[][]]>([
    ['come over and are dropped', [['window-drag-enter', null], ['window-drag-over', { paths: ['/a.pdf'], ...at }], ['window-drag-drop', { paths: ['/a.pdf', '/b.msg'], ...at }]], [true, true, false], [['/a.pdf', '/b.msg']]],
    ['come over and leave', [['window-drag-over', at], ['window-drag-leave', null]], [true, false], []],
    ['are dropped naming no file', [['window-drag-over', at], ['window-drag-drop', { paths: ['', 7], ...at }]], [true, false], []],
    ['are dropped without a list of paths', [['window-drag-drop', { paths: 'x', ...at }]], [false], []],
  ])('%s', (_, steps, overAfterEach, drops) => {
    const dropped: string[][] = [];
    const { result } = renderHook(() => useFileDrag(true, (paths) => dropped.push(paths)));
    const seen = steps.map(([event, payload]) => {
      act(() => fakeInternals.emit(event, payload));
      return result.current;
    });
    expect(seen).toEqual(overAfterEach);
    expect(dropped).toEqual(drops);
  });

  it('are not followed while the window does not take them, nor once it has gone', () => {
    const onDrop = vi.fn();
    const { result, rerender, unmount } = renderHook(({ enabled }) => useFileDrag(enabled, onDrop), { initialProps: { enabled: true } });
    expect(DRAG_EVENTS.map((event) => fakeInternals.listenerCount(event))).toEqual([1, 1, 1, 1]);
    act(() => fakeInternals.emit('window-drag-over', at));
    expect(result.current).toBe(true);

    rerender({ enabled: false });
    expect(result.current).toBe(false);
    expect(DRAG_EVENTS.map((event) => fakeInternals.listenerCount(event))).toEqual([0, 0, 0, 0]);
    act(() => fakeInternals.emit('window-drag-drop', { paths: ['/a.pdf'], ...at }));
    expect(onDrop).not.toHaveBeenCalled();

    rerender({ enabled: true });
    unmount();
    expect(DRAG_EVENTS.map((event) => fakeInternals.listenerCount(event))).toEqual([0, 0, 0, 0]);
  });

  it('hand a drop to the handler of the latest render', () => {
    const calls: string[] = [];
    const { rerender } = renderHook(({ name }) => useFileDrag(true, () => calls.push(name)), { initialProps: { name: 'first' } });
    rerender({ name: 'second' });
    act(() => fakeInternals.emit('window-drag-drop', { paths: ['/a.pdf'], ...at }));
    expect(calls).toEqual(['second']);
  });

  it('read the paths of a drop in its order', () => {
    expect(droppedPaths({ paths: ['/b', '', '/a', null] })).toEqual(['/b', '/a']);
    expect(droppedPaths(null)).toEqual([]);
  });
});
