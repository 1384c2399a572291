// @vitest-environment jsdom
import { beforeEach, describe, expect, it, vi } from 'vitest';

import { currentBackend, liveBackend, sampleBackend } from './backend';
import { fakeInternals } from './shell.fake';

vi.mock('./shell', async (real) => (await import('./shell.fake')).mockShellModule(await real()));

describe('currentBackend', () => {
  beforeEach(() => fakeInternals.reset());

  it.each([
    [true, 'live', liveBackend],
    [true, 'sample', sampleBackend],
    [true, null, sampleBackend],
    [true, 'Live', sampleBackend],
    [true, 'live ', sampleBackend],
    [false, 'live', sampleBackend],
    [false, null, sampleBackend],
  ])('desktop %s with qv.backend %j', (desktop, stored, expected) => {
    fakeInternals.desktop = desktop;
    if (stored !== null) window.localStorage.setItem('qv.backend', stored);
    expect(currentBackend()).toBe(expected);
  });

  it('follows a change of the stored choice on the next call', () => {
    expect(currentBackend()).toBe(sampleBackend);
    window.localStorage.setItem('qv.backend', 'live');
    expect(currentBackend()).toBe(liveBackend);
  });

  it('reads the sample when storage fails', () => {
    const spy = vi.spyOn(Storage.prototype, 'getItem').mockImplementation(() => {
      throw new DOMException('denied', 'SecurityError');
    });
    expect(currentBackend()).toBe(sampleBackend);
    spy.mockRestore();
  });
});

describe('liveBackend', () => {
  beforeEach(() => {
    fakeInternals.reset();
    window.localStorage.setItem('qv.backend', 'live');
  });

  it('reads the matters array out of the list answer and encodes item ids', async () => {
    fakeInternals.handle('api_request', (args) => {
      const { path } = args as { path: string };
      return path === '/api/v1/matters' ? { matters: [{ id: 'm1' }] } : { path };
    });
    await expect(liveBackend.matters()).resolves.toEqual([{ id: 'm1' }]);
    await expect(liveBackend.evidenceItem('m 1', 'EX/7')).resolves.toEqual({
      path: '/api/v1/matters/m%201/evidence/EX%2F7',
    });
  });

  it('rejects an id of ".." without asking the service', async () => {
    await expect(liveBackend.evidenceItem('m1', '..')).rejects.toMatchObject({ code: 'bad_path' });
    await expect(liveBackend.matter('.')).rejects.toMatchObject({ code: 'bad_path' });
    expect(fakeInternals.calls).toEqual([]);
  });
});
