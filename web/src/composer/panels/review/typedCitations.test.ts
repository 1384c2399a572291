import { describe, expect, it } from 'vitest';
import { doc, node, para, text } from '../../testing/nodes';
import { citationsInText, typedCitations } from './typedCitations';

describe('typed citations', () => {
  it.each([
    ['Bell Atl. Corp. v. Twombly, 550 U.S. 544, 555 (2007).', [['cases', '550 U.S. 544, 555 (2007)']]],
    ['Ashcroft, 129 S.Ct. 1937.', [['cases', '129 S.Ct. 1937']]],
    ['See 123 F. Supp. 3d 45 (D. Colo. 2015)', [['cases', '123 F. Supp. 3d 45 (D. Colo. 2015)']]],
    ['880 F.3d 1193 and 12 F. App’x 9', [['cases', '880 F.3d 1193'], ['cases', '12 F. App’x 9']]],
    ['2019 COA 5, 452 P.3d 100', [['cases', '452 P.3d 100']]],
    ['C.R.S. § 13-21-111.5(2)(a) and 42 U.S.C. §§ 1983', [['statutes', 'C.R.S. § 13-21-111.5(2)(a)'], ['statutes', '42 U.S.C. §§ 1983']]],
    ['Fed. R. Civ. P. 12(b)(6); C.R.C.P. 56; D.C.COLO.LCivR 7.1(a)', [['rules', 'Fed. R. Civ. P. 12(b)(6)'], ['rules', 'C.R.C.P. 56'], ['rules', 'D.C.COLO.LCivR 7.1(a)']]],
    // Near misses: no reporter, a page too long, a volume of five digits, a rule without a number.
    ['Paid 550 US dollars on page 544.', []],
    ['12345 U.S. 1', []],
    ['550 U.S. 123456', []],
    ['under Fed. R. Civ. P. generally', []],
  ])('%s', (input, expected) => {
    expect(citationsInText(input).map((entry) => [entry.group, entry.text])).toEqual(expected);
  });

  it('groups, sorts numerically and names the blocks, skipping the caption', () => {
    const content = doc(
      node('caption', { blockId: 'c1' }, [text('99 U.S. 1')]),
      para('p1', text('C.R.C.P. 12 and 10 U.S. 5')),
      para('p2', text('9 U.S. 5, C.R.C.P. 12, C.R.C.P. 2')),
    );
    expect(typedCitations(content).map((entry) => [entry.group, entry.text, entry.blockIds])).toEqual([
      ['cases', '9 U.S. 5', ['p2']],
      ['cases', '10 U.S. 5', ['p1']],
      ['rules', 'C.R.C.P. 2', ['p2']],
      ['rules', 'C.R.C.P. 12', ['p1', 'p2']],
    ]);
  });
});
