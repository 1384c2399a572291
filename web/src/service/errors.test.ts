import { describe, expect, it } from 'vitest';

import { DEFAULT_FALLBACK, errorText, isApiError } from './errors';

describe('errorText', () => {
  it.each([
    ['an error record', { status: 409, code: 'conflict', message: 'Someone else saved first.' }, 'Someone else saved first.'],
    ['a thrown error', new Error('Disk full.'), 'Disk full.'],
    ['a record whose message is blank', { code: 'x', message: '   ' }, DEFAULT_FALLBACK],
    ['a record whose message is empty', { code: 'x', message: '' }, DEFAULT_FALLBACK],
    ['a record whose message is not text', { code: 'x', message: 42 }, DEFAULT_FALLBACK],
    ['a plain text with blanks around it', '  window gone  ', `${DEFAULT_FALLBACK} window gone`],
    ['an empty text', '', DEFAULT_FALLBACK],
    ['a blank text', ' \n ', DEFAULT_FALLBACK],
    ['null', null, DEFAULT_FALLBACK],
    ['undefined', undefined, DEFAULT_FALLBACK],
    ['a number', 7, DEFAULT_FALLBACK],
  ])('of %s', (_, reason, expected) => {
    expect(errorText(reason)).toBe(expected);
  });

  it('puts the caller’s fallback before a plain text and alone otherwise', () => {
    expect(errorText('no network', 'Couldn’t undo that.')).toBe('Couldn’t undo that. no network');
    expect(errorText({ message: '' }, 'Couldn’t undo that.')).toBe('Couldn’t undo that.');
  });

  it('never gives an empty line, even with a blank fallback', () => {
    expect(errorText(null, ' ')).toBe(DEFAULT_FALLBACK);
  });
});

describe('isApiError', () => {
  it.each([
    [{ code: 'x', message: 'y' }, true],
    [{ code: undefined, message: undefined }, true],
    [{ message: 'y' }, false],
    [null, false],
    ['code message', false],
  ])('%j → %s', (value, expected) => {
    expect(isApiError(value)).toBe(expected);
  });
});
