// @vitest-environment jsdom
import { act, renderHook } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import { z } from 'zod';

import { useFormDraft } from './useFormDraft';

const Body = z.object({ title: z.string().trim().min(1), minutes: z.int().min(1).max(1440) });

describe('a form draft', () => {
  it('shows errors from the first submit on, then follows each change', async () => {
    const { result } = renderHook(() =>
      useFormDraft(Body, { title: '', minutes: 0 }, { messages: { title: 'An entry needs a title.' } }),
    );
    act(() => result.current.set('minutes', 2000));
    expect(result.current.errors).toEqual({});

    const send = vi.fn(async () => true);
    await act(async () => expect(await result.current.submit(send)).toBe(false));
    expect(send).not.toHaveBeenCalled();
    expect(result.current.errors.title).toBe('An entry needs a title.');
    expect(result.current.errors.minutes).toMatch(/1440/);

    act(() => result.current.set('title', ' Call '));
    expect(result.current.errors).toEqual({ minutes: expect.any(String) });
    act(() => result.current.set('minutes', 30));
    expect(result.current.errors).toEqual({});

    await act(async () => expect(await result.current.submit(send)).toBe(true));
    expect(send).toHaveBeenCalledWith({ title: 'Call', minutes: 30 });
  });

  it('sends once while a submit runs and keeps the draft when it fails', async () => {
    const { result } = renderHook(() => useFormDraft(Body, { title: 'Call', minutes: 30 }));
    let finish: (ok: boolean) => void = () => {};
    const send = vi.fn(() => new Promise<boolean>((resolve) => (finish = resolve)));

    let first!: Promise<boolean>;
    act(() => {
      first = result.current.submit(send);
    });
    expect(result.current.submitting).toBe(true);
    await act(async () => expect(await result.current.submit(send)).toBe(false));
    await act(async () => {
      finish(false);
      expect(await first).toBe(false);
    });
    expect(send).toHaveBeenCalledTimes(1);
    expect(result.current.submitting).toBe(false);
    expect(result.current.values).toEqual({ title: 'Call', minutes: 30 });
  });
});
