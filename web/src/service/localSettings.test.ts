// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from 'vitest';

import {
  driveKey,
  readBackendChoice,
  readJson,
  readLastUpdateCheck,
  readSampleOpened,
  readThemeChoice,
  readKey,
  writeKey,
} from './localSettings';

afterEach(() => vi.restoreAllMocks());

describe('local settings', () => {
  it.each(['{"id":', 'not json', ''])('reads broken JSON %j as absent', (text) => {
    window.localStorage.setItem('qv.sample.opened', text);
    expect(readSampleOpened()).toEqual([]);
    expect(readJson('qv.sample.opened', 'absent')).toBe('absent');
  });

  it('reads a JSON value that is not a list as no opened cases', () => {
    window.localStorage.setItem('qv.sample.opened', '{"id":"m1"}');
    expect(readSampleOpened()).toEqual([]);
  });

  it.each([
    ['light', 'light'],
    ['dark', 'dark'],
    ['Dark', null],
    ['system', null],
  ])('reads qv.theme %j as %j', (stored, expected) => {
    window.localStorage.setItem('qv.theme', stored);
    expect(readThemeChoice()).toBe(expected);
  });

  it.each([
    ['1700000000000', 1_700_000_000_000],
    ['soon', 0],
    ['-5', 0],
    ['1e3', 0],
  ])('reads qv.updates.lastCheck %j as %d', (stored, expected) => {
    window.localStorage.setItem('qv.updates.lastCheck', stored);
    expect(readLastUpdateCheck()).toBe(expected);
  });

  it('reads a failing storage as absent and drops writes without a throw', () => {
    const denied = () => {
      throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
    };
    vi.spyOn(Storage.prototype, 'getItem').mockImplementation(denied);
    vi.spyOn(Storage.prototype, 'setItem').mockImplementation(denied);
    expect(() => writeKey('qv.backend', 'live')).not.toThrow();
    expect(readKey('qv.backend')).toBeNull();
    expect(readBackendChoice()).toBeNull();
    expect(readSampleOpened()).toEqual([]);
  });

  it('keeps a case folder under the case’s own key', () => {
    expect(driveKey('m-7')).toBe('qv.drive.m-7');
  });
});
