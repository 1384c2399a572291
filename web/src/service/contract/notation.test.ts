import { describe, expect, it } from 'vitest';
import { includedWords } from './dashboard';
import { cutText, decimal, queryInt, text, Time, trimmed } from './notation';

const FACE = '\u{1F600}'; // one character, two UTF-16 code units

describe('cutText', () => {
  it.each([
    ['a text within the limit', 'abc', 3, 'abc'],
    ['a longer text', 'abcdef', 4, 'abcd'],
    ['a pair that fits whole', `ab${FACE}c`, 4, `ab${FACE}`],
    ['a pair the cut would split', `abc${FACE}`, 4, 'abc'],
    ['pairs only', FACE.repeat(3), 5, FACE.repeat(2)],
    ['a limit of nothing', FACE, 0, ''],
  ])('keeps whole code points: %s', (_case, value, max, expected) => {
    expect(cutText(value, max)).toBe(expected);
  });

  it('gives a text that its limit accepts, trimmed or not', () => {
    const cut = cutText(`Narrative: ${FACE.repeat(400)}`, 600);
    expect(cut.length).toBe(599);
    expect(text(0, 600).safeParse(cut).success).toBe(true);
    expect(trimmed(1, 600).safeParse(cut).success).toBe(true);
  });
});

describe('decimal', () => {
  it.each([
    ['12', true],
    ['-0.5', true],
    ['123456789012345678.12', true],
    ['1234567890123456789', false],
    ['1.234', false],
    ['1.', false],
    ['.5', false],
    ['1e3', false],
    ['+1', false],
  ])('%s with two places: %s', (value, accepted) => {
    const result = decimal(2).safeParse(value);
    expect(result.success).toBe(accepted);
    if (!accepted) {
      expect(result.error?.issues[0]?.message).toBe('An exact number with up to 2 decimal places.');
    }
  });
});

describe('queryInt', () => {
  it.each([
    ['7', 7],
    ['-3', undefined],
    ['7.5', undefined],
    ['', undefined],
    [' 7', undefined],
    ['100', undefined],
  ])('reads %j in 0 to 99 as %s', (value, expected) => {
    const result = queryInt(0, 99).safeParse(value);
    expect(result.success ? result.data : undefined).toBe(expected);
  });

  it('takes the number as text only', () => {
    expect(queryInt(0, 99).safeParse(7).success).toBe(false);
  });
});

describe('Time', () => {
  it.each([
    ['2024-03-01T09:30:00Z', true],
    ['2024-03-01T09:30:00.250+02:00', true],
    ['2024-03-01T09:30:00', false],
    ['2024-03-01', false],
  ])('%s: %s', (value, accepted) => {
    expect(Time.safeParse(value).success).toBe(accepted);
  });
});

describe('includedWords', () => {
  it.each([
    [undefined, ['unconfirmed', 'discovery']],
    ['', []],
    [' done , ,discovery ', ['done', 'discovery']],
    ['done,later', ['done']],
    ['discovery,done,discovery', ['discovery', 'done']],
  ])('reads %j as %j', (include, expected) => {
    expect(includedWords(include)).toEqual(expected);
  });
});
