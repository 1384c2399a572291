// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

import { SAMPLE_DELAY_MS, serviceRead, serviceWrite } from './request';
import { fakeInternals } from './shell.fake';

vi.mock('./shell', async (real) => (await import('./shell.fake')).mockShellModule(await real()));

function settledState(promise: Promise<unknown>) {
  const state: { value?: unknown; error?: unknown; done: boolean } = { done: false };
  promise.then(
    (value) => Object.assign(state, { value, done: true }),
    (error: unknown) => Object.assign(state, { error, done: true }),
  );
  return state;
}

describe('on the sample backend', () => {
  beforeEach(() => {
    fakeInternals.reset();
    fakeInternals.desktop = false;
    vi.useFakeTimers();
  });
  afterEach(() => vi.useRealTimers());

  it('delivers a read after the delay, as a copy taken when it was asked', async () => {
    const item = { id: 'e1', tags: ['hot'] };
    const read = settledState(serviceRead('/api/v1/x', () => item));
    item.tags.push('changed later');

    await vi.advanceTimersByTimeAsync(SAMPLE_DELAY_MS - 1);
    expect(read.done).toBe(false);
    await vi.advanceTimersByTimeAsync(1);
    expect(read.value).toEqual({ id: 'e1', tags: ['hot'] });
    expect(read.value).not.toBe(item);
  });

  it('refuses a missing item at once with the not-found record', async () => {
    const read = settledState(serviceRead('/api/v1/x', () => null));
    await vi.advanceTimersByTimeAsync(0);
    expect(read.error).toEqual({ status: 404, code: 'not_found', message: 'Not found.' });
  });

  it('delivers a write’s own answer after the delay and a refusal at once', async () => {
    const answer = { id: 'f1' };
    const write = settledState(serviceWrite('POST', '/api/v1/x', {}, () => answer));
    const refused = settledState(
      serviceWrite('PATCH', '/api/v1/x', {}, () => {
        throw { status: 409, code: 'conflict', message: 'Stale.' };
      }),
    );
    await vi.advanceTimersByTimeAsync(0);
    expect(refused.error).toMatchObject({ code: 'conflict' });
    expect(write.done).toBe(false);
    await vi.advanceTimersByTimeAsync(SAMPLE_DELAY_MS);
    expect(write.value).toBe(answer);
    expect(fakeInternals.calls).toEqual([]);
  });
});

describe('on the live backend', () => {
  beforeEach(() => {
    fakeInternals.reset();
    window.localStorage.setItem('qv.backend', 'live');
  });

  it('sends reads and writes as api_request without touching the sample', async () => {
    fakeInternals.handle('api_request', () => ({ ok: true }));
    const sample = vi.fn(() => ({ ok: false }));

    await expect(serviceRead('/api/v1/me', sample)).resolves.toEqual({ ok: true });
    await serviceWrite('PATCH', '/api/v1/matters/m/facts/f', { text: 'x' }, sample);
    await serviceWrite('DELETE', '/api/v1/matters/m/facts/f', undefined, sample);

    expect(sample).not.toHaveBeenCalled();
    expect(fakeInternals.argsOf('api_request')).toEqual([
      { method: 'GET', path: '/api/v1/me', body: null },
      { method: 'PATCH', path: '/api/v1/matters/m/facts/f', body: { text: 'x' } },
      { method: 'DELETE', path: '/api/v1/matters/m/facts/f', body: null },
    ]);
  });

  it('passes the native error record on unchanged', async () => {
    const record = { code: 'signed_out', message: 'Signed out.', status: 401 };
    fakeInternals.handle('api_request', () => Promise.reject(record));
    await expect(serviceRead('/api/v1/me', () => null)).rejects.toBe(record);
  });
});
