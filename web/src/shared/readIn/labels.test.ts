import { describe, expect, it } from 'vitest';

import { boardDate, clockText } from './dates';
import { isOrganisation, nameKey, partyRoleLabel } from './labels';

describe('the names the reading finds', () => {
  it.each([
    ['Acme Inc.', true],
    ['ACME INC', true],
    ['Brightline, L.L.C.', true],
    ['First National Bank, N.A.', true],
    ['Corvel Packaging Corp.', true],
    ['The Regents of the University of Calder', true],
    ['County of Wexford', true],
    ['Smith & Co.', true],
    ['Jones Partners', true],
    ['Incoming Freight', false],
    ['Cody Banks', false],
    ['Dana Corvel', false],
    ['Costa', false],
    ['Statewide', false],
    ['Maria Ellison', false],
  ])('%s is an organisation: %s', (name, expected) => {
    expect(isOrganisation(name)).toBe(expected);
  });

  it.each([
    ['Acme, Inc.', 'acme inc'],
    ['  ACME   Inc ', 'acme inc'],
    ['J.R.  Smith,\tJr.', 'jr smith jr'],
    ['', ''],
  ])('%j has the key %j', (name, key) => {
    expect(nameKey(name)).toBe(key);
  });

  it.each([
    ['PLAINTIFF', 'Plaintiff'],
    ['DEFENDANT', 'Defendant'],
    ['COUNTERCLAIMANT', 'Counterclaimant'],
    ['COUNTERDEFENDANT', 'Counterdefendant'],
    ['THIRD_PARTY_PLAINTIFF', 'Third-party plaintiff'],
    ['THIRD_PARTY_DEFENDANT', 'Third-party defendant'],
    ['NOMINAL', 'Nominal party'],
    ['NON_PARTY', 'Named'],
    ['INTERVENOR', 'Party'],
    ['toString', 'Party'],
    [null, 'Party'],
  ])('the role %s reads %s', (role, label) => {
    expect(partyRoleLabel(role)).toBe(label);
  });

  it.each([
    ['2024-01-14', 'January 14, 2024', '14 Jan 2024'],
    ['2025-12-01', 'December 1, 2025', '1 Dec 2025'],
    [null, 'in or about the autumn of 2024', 'in or about the autumn of 2024'],
    ['2024-13-01', 'the thirteenth month', 'the thirteenth month'],
  ])('the date %s shows as %s', (iso, display, shown) => {
    expect(boardDate(iso, display)).toBe(shown);
  });

  it('shows the clock as m:ss', () => {
    expect([0, 999, 61_000, 600_000].map(clockText)).toEqual(['0:00', '0:00', '1:01', '10:00']);
  });
});
