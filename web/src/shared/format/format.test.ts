import { describe, expect, it } from 'vitest';

import {
  countLabel,
  formatAge,
  formatCompact,
  formatDate,
  formatIsoDay,
  formatMoney,
  formatNumber,
  formatPercent,
  formatSize,
  initials,
  readTime,
  roleLabel,
  romanNumeral,
} from './format';

describe('count numbers', () => {
  it.each([
    [1, 'I'],
    [4, 'IV'],
    [9, 'IX'],
    [14, 'XIV'],
    [19, 'XIX'],
    [40, 'XXXX'],
    [49, 'XXXXIX'],
    [0, '0'],
    [-2, '-2'],
    [2.5, '2.5'],
  ])('%d is written %s in the navigator', (value, numeral) => {
    expect(romanNumeral(value)).toBe(numeral);
  });

  it.each([
    [4, 'Count IV'],
    [10, 'Count X'],
    [11, 'Count 11'],
    [0, 'Count 0'],
    [-1, 'Count -1'],
  ])('%d is labelled %s in the areas', (value, label) => {
    expect(countLabel(value)).toBe(label);
  });
});

describe('sizes and large numbers', () => {
  it.each([
    [0, '0 B'],
    [1023, '1,023 B'],
    [1024, '1 KB'],
    [1536, '2 KB'],
    [1024 * 1023.6, '1.0 MB'],
    [1024 ** 2 * 3.25, '3.3 MB'],
    [1024 ** 3 * 1.1, '1.1 GB'],
    [1024 ** 3 * 1023.96, '1.0 TB'],
    [10 ** 15, '909.5 TB'],
    [1024 ** 5 * 8, '8.0 PB'],
    [10 ** 20, '86.7 EB'],
    [10 ** 30, '827,180.6 YB'],
    [-5, '0 B'],
    [Number.NaN, '0 B'],
  ])('%d bytes read %s', (bytes, text) => {
    expect(formatSize(bytes)).toBe(text);
  });

  it.each([
    [999, '999'],
    [1_000, '1K'],
    [12_499, '12K'],
    [1_500_000, '1.5M'],
    [4_000_000, '4.0M'],
  ])('%d reads %s', (value, text) => {
    expect(formatCompact(value)).toBe(text);
  });

  it('groups thousands', () => {
    expect(formatNumber(1234567)).toBe('1,234,567');
  });
});

describe('ages', () => {
  it.each([
    [-500, '0 s ago'],
    [59_999, '59 s ago'],
    [60_000, '1 min ago'],
    [3_599_000, '59 min ago'],
    [3_600_000, '1 h ago'],
    [5_500_000, '2 h ago'],
  ])('%d ms is %s', (ms, text) => {
    expect(formatAge(ms)).toBe(text);
  });
});

describe('dates and labels', () => {
  it.each([
    ['2024-09-09T23:30:00Z', '9 Sep 2024'],
    ['2024-01-31', '31 Jan 2024'],
    [null, '—'],
    ['not a date', '—'],
  ])('%j reads %s in UTC', (value, text) => {
    expect(formatDate(value)).toBe(text);
  });

  // What a browser would read leniently is no date: "1" as 2001, 30 February as 1 March.
  it.each([
    ['2024-09-09', '2024-09-09', '9 Sep 2024'],
    ['2024-09-09T23:30:00-05:00', '2024-09-10', '10 Sep 2024'],
    ['2024-02-29T00:00:00Z', '2024-02-29', '29 Feb 2024'],
    ['not-a-date', '—', '—'],
    ['1', '—', '—'],
    ['x 5', '—', '—'],
    ['2023-02-29', '—', '—'],
    ['2024-02-30T10:00:00Z', '—', '—'],
    ['2024-13-01', '—', '—'],
    ['2024-03-05Tnoon', '—', '—'],
    ['', '—', '—'],
    [null, '—', '—'],
  ])('%j is the day %s and the date %s', (value, day, date) => {
    expect(formatIsoDay(value)).toBe(day);
    expect(formatDate(value)).toBe(date);
    expect(readTime(value) === null).toBe(day === '—');
  });

  it.each([
    ['LEAD_ATTORNEY', 'Lead attorney'],
    ['ATTORNEY', 'Attorney'],
    ['PARALEGAL', 'Paralegal'],
    ['ADMINISTRATOR', 'Administrator'],
  ])('role %s is %s', (role, label) => {
    expect(roleLabel(role)).toBe(label);
  });

  it.each([
    [0.456, '46%'],
    [1, '100%'],
    [null, '—'],
  ])('ratio %j is %s', (ratio, text) => {
    expect(formatPercent(ratio)).toBe(text);
  });

  it('writes money in its currency, and an unknown code before the number', () => {
    expect(formatMoney('1250000.50', 'USD', 0)).toBe('$1,250,001');
    expect(formatMoney('12.5', 'ZZZZ')).toBe('ZZZZ 12.50');
  });

  it.each([
    ['Dana Whitfield Ortiz', 'DW'],
    ['  cher ', 'C'],
    ['', ''],
  ])('initials of %j are %j', (name, text) => {
    expect(initials(name)).toBe(text);
  });
});
