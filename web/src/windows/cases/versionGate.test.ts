import { beforeEach, describe, expect, it, vi } from 'vitest';

import { fakeInternals } from '../../service/shell.fake';
import { isOlderThan, updateRequired } from './versionGate';

vi.mock('../../service/shell', async (real) => (await import('../../service/shell.fake')).mockShellModule(await real()));

describe('isOlderThan', () => {
  it.each([
    ['0.1.29', '0.2.0', true],
    ['0.1.29', '0.1.29', false],
    ['0.1.29', '0.1', false],
    ['0.1.29', '0.1.3', false],
    ['0.1.29', '0.1.30', true],
    ['0.1', '0.1.1', true],
    ['0.1.29', '1', true],
    ['0.1.29', '0.x.9', false],
    ['0.1.29', '0.1.29-beta', false],
    ['0.1.29', '0.1.29.5', false],
    ['0.1.29', '', false],
  ])('%s against %j: %s', (app, min, older) => {
    expect(isOlderThan(app, min)).toBe(older);
  });
});

describe('updateRequired', () => {
  beforeEach(() => {
    fakeInternals.reset();
    fakeInternals.handle('plugin:app|version', () => '0.1.29');
  });

  it.each([
    ['an unreachable service', () => Promise.reject({ code: 'network', message: 'Can’t reach Quorvane: x' })],
    ['an answer without a minimum', () => ({ apiVersion: 1 })],
    ['a minimum that is not text', () => ({ minDesktopVersion: 2 })],
    ['no answer', () => null],
  ])('never locks the user out on %s', async (_, meta) => {
    fakeInternals.handle('api_meta', meta);
    await expect(updateRequired()).resolves.toBe(false);
  });

  it('never asks in a browser', async () => {
    fakeInternals.desktop = false;
    await expect(updateRequired()).resolves.toBe(false);
  });
});
