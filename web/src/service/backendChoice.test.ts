// @vitest-environment jsdom
import { beforeEach, describe, expect, it, vi } from 'vitest';

import { serviceRead, serviceWrite } from './request';
import { fakeInternals } from './shell.fake';

vi.mock('./shell', async (real) => (await import('./shell.fake')).mockShellModule(await real()));

const SIGNED_OUT = { status: 401, code: 'signed_out', message: 'Signed out.' };

// One page for the whole file: the rule is about what a page remembers.
describe('a page that has used the live service', () => {
  beforeEach(() => fakeInternals.reset());

  it('stays on it after a sign-out elsewhere, and shows the signed-out answers', async () => {
    const sample = vi.fn(() => ({ saved: 'in the sample only' }));
    // Before any live call, a page without a choice reads the sample.
    await expect(serviceRead('/api/v1/me', () => ({ sample: true }))).resolves.toEqual({ sample: true });

    window.localStorage.setItem('qv.backend', 'live');
    fakeInternals.handle('api_request', () => ({ id: 'me' }));
    await expect(serviceRead('/api/v1/me', sample)).resolves.toEqual({ id: 'me' });

    window.localStorage.removeItem('qv.backend');
    fakeInternals.handle('api_request', () => Promise.reject(SIGNED_OUT));
    await expect(serviceWrite('PATCH', '/api/v1/matters/m/facts/f', { text: 'x' }, sample)).rejects.toEqual(SIGNED_OUT);
    await expect(serviceRead('/api/v1/me', sample)).rejects.toEqual(SIGNED_OUT);
    expect(sample).not.toHaveBeenCalled();
  });
});
