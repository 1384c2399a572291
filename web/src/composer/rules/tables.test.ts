import { describe, expect, it } from 'vitest';
import type { AuthoritySnapshot } from '../content/document';
import { doc, head, node, para, text } from '../testing/nodes';
import { AUTHORITY_GROUP_LABELS, pageList, tableOfAuthorities, tableOfContents } from './tables';

const caseNamed = (title: string, volume: string): AuthoritySnapshot => ({
  title, shortTitle: null, courtId: 'ca1', courtCitation: '1st Cir.', decidedAt: '2020-01-10', dateApproximate: false,
  docketNumber: null, precedential: true, code: null, citations: [{ volume, reporter: 'F.3d', page: '1', type: 1 }],
});
const code = (cite: string): AuthoritySnapshot => ({ ...caseNamed('', '1'), title: null, citations: [], code: { cite, short: cite } });
const cite = (id: string, authorityId: string | null, snapshot: AuthoritySnapshot, pin: string | null = null) =>
  node('authorityCite', { id, authorityId, snapshot, pin, form: 'auto', name: null });

describe('the tables', () => {
  const value = doc(
    head('h0', 1, 'Front matter'),
    para('p0', cite('x0', 'early', caseNamed('Zed v. Early', '9'))),
    node('tableOfContents', { blockId: 't1' }),
    node('tableOfAuthorities', { blockId: 't2' }),
    head('h1', 2, '  ARGUMENT \n'),
    head('h2', 3, 'A.   The   claim'),
    head('h3', 2, '   '),
    { type: 'heading', attrs: { level: 2 }, content: [text('No id')] },
    para('p1',
      cite('c1', 'emile', caseNamed('Émile v. Roe', '3'), '5'),
      cite('c2', 'eagle', caseNamed('eagle v. Doe', '2')),
      cite('c3', null, code('42 U.S.C. § 1983')),
      cite('c4', null, code('28 U.S.C. § 1331')),
      cite('c5', null, code('U.S. Const. amend. XIV')),
      cite('c6', null, code('Fed. R. Civ. P. 12(b)(6)')),
      cite('c7', null, code('Cal. Rules of Court, rule 8.204')),
    ),
    node('blockquote', { blockId: 'q' }, [para(null, cite('c8', 'apple', caseNamed('Apple v. Pear', '1')), cite('c9', 'emile', caseNamed('Émile v. Roe', '3'), '7'))]),
    para('p2', cite('c10', null, code('42 U.S.C. § 1983'))),
  );

  it('list the headings after the last table, white space collapsed', () => {
    expect(tableOfContents(value)).toEqual([
      { blockId: 'h1', level: 2, text: 'ARGUMENT' },
      { blockId: 'h2', level: 3, text: 'A. The claim' },
    ]);
    expect(tableOfContents(doc(head('a', 1, 'All of it')))).toEqual([{ blockId: 'a', level: 1, text: 'All of it' }]);
  });

  it('list each authority once, grouped and sorted, with every citation of it', () => {
    expect(tableOfAuthorities(value).map((entry) => [entry.group, entry.label, entry.citationIds])).toEqual([
      ['cases', 'Apple v. Pear, 1 F.3d 1 (1st Cir. 2020)', ['c8']],
      ['cases', 'eagle v. Doe, 2 F.3d 1 (1st Cir. 2020)', ['c2']],
      ['cases', 'Émile v. Roe, 3 F.3d 1 (1st Cir. 2020)', ['c1', 'c9']],
      ['constitution', 'U.S. Const. amend. XIV', ['c5']],
      ['statutes', '28 U.S.C. § 1331', ['c4']],
      ['statutes', '42 U.S.C. § 1983', ['c3', 'c10']],
      ['rules', 'Cal. Rules of Court, rule 8.204', ['c7']],
      ['rules', 'Fed. R. Civ. P. 12(b)(6)', ['c6']],
    ]);
    const entries = tableOfAuthorities(value);
    expect(entries[0]!.nameRange).toEqual([0, 13]);
    expect(entries[3]!.nameRange).toBeNull();
    expect(entries[5]!.key).toBe('cite:42 U.S.C. § 1983');
    expect(Object.values(AUTHORITY_GROUP_LABELS)).toEqual(['Cases', 'Constitutional provisions', 'Statutes', 'Rules']);
  });

  it.each([
    [[], ''],
    [[3], '3'],
    [[3, 1, 2, 2], '1, 2, 3'],
    [[9, 4, 12, 1], '1, 4, 9, 12'],
    [[5, 1, 4, 2, 3], 'passim'],
    [[1, 1, 2, 2, 3, 3, 4, 4], '1, 2, 3, 4'],
  ])('lists pages %j as %j', (pages, expected) => {
    expect(pageList(pages)).toBe(expected);
  });
});
