import { describe, expect, it } from 'vitest';

import { caseStanding, countEntries, isReadOnly, readOnlyBanner } from './caseData';

const standing = { firm: 'ok' as const, readOnlyUntil: null, suspended: false, closed: false, moduleHeld: true };

describe('how the case window shows its case', () => {
  it.each([
    ['still reading', false, null, 'loading'],
    ['the first read failed', false, { status: 0, code: 'network', message: 'No connection.' }, 'failed'],
    ['read', true, null, 'shown'],
    ['a later read could not reach the service', true, { status: 0, code: 'network', message: 'No connection.' }, 'offline'],
    ['a later read met a server failure', true, { status: 503, code: 'upstream', message: 'Try again.' }, 'offline'],
    ['the session has gone', true, { status: 401, code: 'signed_out', message: 'Signed out.' }, 'failed'],
    ['the user is off the case', true, { status: 404, code: 'not_found', message: 'Not found.' }, 'failed'],
  ])('%s: %s', (_, hasData, error, shown) => {
    expect(caseStanding(hasData, error)).toBe(shown);
  });

  it.each([
    [{ ...standing, firm: 'read-only' as const, closed: true }, 'Read-only', true],
    [{ ...standing, closed: true }, 'Case closed · read-only', true],
    [{ ...standing, moduleHeld: false }, null, true],
    [{ ...standing, suspended: true }, null, true],
    [standing, null, false],
  ])('standing %j has the banner %j and is read-only: %s', (given, banner, readOnly) => {
    expect(readOnlyBanner(given)).toBe(banner);
    expect(isReadOnly({ standing: given } as never)).toBe(readOnly);
  });

  it('takes number and title from either list shape', () => {
    expect(countEntries({ items: [{ number: 1, title: 'Breach' }, { id: 'x' }] })).toEqual([{ number: 1, title: 'Breach' }]);
    expect(countEntries([{ number: 2, title: 'Negligence' }])).toEqual([{ number: 2, title: 'Negligence' }]);
    expect(countEntries(null)).toEqual([]);
  });
});
