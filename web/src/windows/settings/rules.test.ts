import { describe, expect, it } from 'vitest';

import type { Device, MatterDetail } from '../../service/contract';
import { firmChanges, seatLine, seatText } from './firm/firmRules';
import {
  accountBefore,
  accountChanges,
  emailOk,
  formatTokens,
  meterFill,
  meterTone,
  orderDevices,
  paneFrom,
  percentOf,
  periodText,
  priceText,
  sectionCanManage,
  signatureLines,
} from './rules';

describe('the pane an address opens', () => {
  it.each([
    [null, 'general'],
    ['files', 'files'],
    ['firm', 'firm'],
    ['connections', 'connections'],
    ['nonsense', 'general'],
    ['', 'general'],
  ])('%j opens %s', (value, pane) => expect(paneFrom(value)).toBe(pane));
});

describe('token numbers', () => {
  it.each([
    [0, '0'],
    [999, '999'],
    [1_000, '1K'],
    [1_500, '2K'],
    [12_400, '12K'],
    [1_000_000, '1.0M'],
    [1_500_000, '1.5M'],
    [4_000_000, '4.0M'],
  ])('%d reads %s', (value, text) => expect(formatTokens(value)).toBe(text));
});

describe('the allowance meter', () => {
  it.each([
    [0, 'green'],
    [0.7, 'green'],
    [0.71, 'amber'],
    [0.9, 'amber'],
    [0.91, 'red'],
    [1.4, 'red'],
  ])('at %d is %s', (share, tone) => expect(meterTone(share)).toBe(tone));

  it.each([
    [500, 1_000, 0.5],
    [1_400, 1_000, 1],
    [10, 0, 0],
  ])('fills %d of %d as %d', (used, allowance, fill) => expect(meterFill(used, allowance)).toBe(fill));

  it.each([
    [1, 3, 33],
    [0, 0, 0],
    [5, 0, 0],
    [2, 2, 100],
  ])('%d of %d is %d %%, never NaN', (part, whole, percent) => expect(percentOf(part, whole)).toBe(percent));
});

describe('the period', () => {
  it.each([
    ['2025-03-01T00:00:00Z', '2025-04-01T00:00:00Z', '1 Mar 2025 – 31 Mar 2025'],
    ['2024-12-01T00:00:00.000Z', '2025-01-01T00:00:00.000Z', '1 Dec 2024 – 31 Dec 2024'],
    ['2024-02-01T00:00:00Z', '2024-03-01T00:00:00Z', '1 Feb 2024 – 29 Feb 2024'],
  ])('%s to %s reads in UTC', (start, end, text) => expect(periodText(start, end)).toBe(text));
});

function device(id: string, lastUsedAt: string, current = false): Device {
  return { id, deviceName: id, platform: 'mac', createdAt: lastUsedAt, lastUsedAt, ip: null, current };
}

describe('device order', () => {
  it('puts this device first, then the latest used', () => {
    const list = [
      device('old', '2025-01-01T00:00:00Z'),
      device('newest', '2025-03-01T00:00:00Z'),
      device('this', '2024-06-01T00:00:00Z', true),
      device('middle', '2025-02-01T00:00:00Z'),
    ];
    expect(orderDevices(list).map((entry) => entry.id)).toEqual(['this', 'newest', 'middle', 'old']);
  });
});

describe('the signature preview', () => {
  const firm = { name: 'Whitlock & Reyes LLP', address: '1 Main St\nPortland, OR', phone: '555-0100' };
  it.each([
    [
      { barNumber: '54210', phone: '', firm },
      ['/s/ Dana Whitlock', 'Dana Whitlock, #54210', 'Whitlock & Reyes LLP', '1 Main St', 'Portland, OR', 'Telephone: 555-0100', 'd@x.example'],
    ],
    [
      { barNumber: '  ', phone: ' 555-0199 ', firm },
      ['/s/ Dana Whitlock', 'Dana Whitlock', 'Whitlock & Reyes LLP', '1 Main St', 'Portland, OR', 'Telephone: 555-0199', 'd@x.example'],
    ],
    [{ barNumber: '', phone: '', firm: null }, ['/s/ Dana Whitlock', 'Dana Whitlock', 'd@x.example']],
  ])('for %j', (input, lines) => {
    expect(signatureLines({ name: 'Dana Whitlock', email: 'd@x.example', ...input })).toEqual(lines);
  });
});

describe('the Save rule', () => {
  const account = { barNumber: '54210', phone: '555-0100' };
  it.each([
    ['54210', '555-0100', {}],
    ['  54210 ', ' 555-0100', {}],
    ['54211', '555-0100', { barNumber: '54211' }],
    ['54210', '', { phone: null }],
    ['', '555-0101', { barNumber: null, phone: '555-0101' }],
  ])('bar %j, telephone %j sends %j', (bar, phone, changes) => {
    expect(accountChanges(account, bar, phone)).toEqual(changes);
  });

  it('undoes a cleared telephone with the old number, and only that key', () => {
    const changes = accountChanges(account, '54210', '');
    expect(accountBefore(account, changes)).toEqual({ phone: '555-0100' });
  });
});

describe('seats and prices', () => {
  it.each([
    [49_500, '$495'],
    [148_500, '$1,485'],
    [0, '$0'],
    [12_345_600, '$123,456'],
  ])('%d cents read %s', (cents, text) => expect(priceText(cents)).toBe(text));

  it('explains three attorney seats', () => expect(seatLine(3, 'ATTORNEY', 148_500)).toBe('3 × $495 = $1,485'));
  it.each([
    ['ATTORNEY', 'Attorney seat · $495/month'],
    ['PARALEGAL', 'Paralegal seat · $199/month'],
    [null, 'No seat · free'],
  ] as const)('the seat %s reads %s', (seat, text) => expect(seatText(seat)).toBe(text));
});

describe('the email rule', () => {
  it.each([
    ['ana@firm.example', true],
    ['  Ana@Firm.Example  ', true],
    ['a@b.c.d', true],
    ['ana@firm', false],
    ['ana@.example', false],
    ['ana@firm.', false],
    ['@firm.example', false],
    ['ana@@firm.example', false],
    ['an a@firm.example', false],
    ['', false],
  ])('%j is %s', (email, ok) => expect(emailOk(email)).toBe(ok));
});

function detail(capabilities: string[], standing: Partial<MatterDetail['standing']> = {}): MatterDetail {
  return {
    capabilities,
    standing: { firm: 'ok', readOnlyUntil: null, suspended: false, closed: false, moduleHeld: true, ...standing },
  } as MatterDetail;
}

describe('the section gates', () => {
  it.each([
    ['with the capability', detail(['user.manage']), true],
    ['without it', detail(['firm.manage']), false],
    ['before the case detail loads', undefined, false],
    ['while the firm is read-only', detail(['user.manage'], { firm: 'read-only' }), false],
    ['while the firm is closed', detail(['user.manage'], { firm: 'closed' }), false],
    ['while suspended', detail(['user.manage'], { suspended: true }), false],
  ])('%s', (_name, value, can) => expect(sectionCanManage(value, 'user.manage')).toBe(can));
});

describe('the firm details sheet', () => {
  const firm = { name: 'Lindqvist Partners', address: '1 Main St\nOslo', phone: null };
  it.each([
    [' Lindqvist Partners ', '1 Main St\nOslo', '', {}, {}],
    ['Lindqvist & Co', '1 Main St\nOslo', '', { name: 'Lindqvist & Co' }, { name: 'Lindqvist Partners' }],
    ['Lindqvist Partners', '  ', ' 555 ', { address: null, phone: '555' }, { address: '1 Main St\nOslo', phone: null }],
  ])('name %j, address %j, telephone %j', (name, address, phone, after, before) => {
    expect(firmChanges(firm, name, address, phone)).toEqual({ before, after });
  });
});
