import { describe, expect, it } from 'vitest';

import { hasBidiControls, withoutBidiControls } from './bidiControls';

describe('the controls that reorder text', () => {
  it.each([
    ['an override before a file’s extension', 'Invoice \u202Etxt.exe', 'Invoice txt.exe'],
    ['every embedding, override and isolate', 'a\u202Ab\u202Bc\u202Cd\u202De\u202Ef\u2066g\u2067h\u2068i\u2069j', 'abcdefghij'],
    ['the marks, which reorder no run of letters', 'x\u200Ey\u200Fz\u061C', 'x\u200Ey\u200Fz\u061C'],
    ['right-to-left letters', 'חוזה שכירות.pdf', 'חוזה שכירות.pdf'],
    ['plain text', 'Harlow v. Brightline', 'Harlow v. Brightline'],
  ])('shows %s in its written order', (_case, text, shown) => {
    expect(withoutBidiControls(text)).toBe(shown);
    expect(hasBidiControls(text)).toBe(text !== shown);
  });

  it('finds a control however often it is asked', () => {
    expect([1, 2, 3].map(() => hasBidiControls('a\u202Eb'))).toEqual([true, true, true]);
  });
});
