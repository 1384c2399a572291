import { describe, expect, it } from 'vitest';
import { xmlSafe } from './xmlText';

describe('xmlSafe', () => {
  it.each<[string, string, string]>([
    ['keeps plain text', 'Plain “quoted” text.', 'Plain “quoted” text.'],
    ['keeps tab, line feed and carriage return', 'a\tb\nc\rd', 'a\tb\nc\rd'],
    ['keeps a surrogate pair', 'seal \uD83D\uDCDC here', 'seal \uD83D\uDCDC here'],
    ['leaves out other controls', 'a\u0000b\u0008c\u000Bd\u001Fe', 'abcde'],
    ['leaves out lone surrogates', 'x\uD800y\uDC00z\uDBFF', 'xyz'],
    ['leaves out U+FFFE and U+FFFF', 'p\uFFFEq\uFFFFr', 'pqr'],
  ])('%s', (_, text, expected) => {
    expect(xmlSafe(text)).toBe(expected);
  });
});
