// @vitest-environment jsdom
import { afterEach, describe, expect, it } from 'vitest';
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import type { AuthoritySnapshot } from '../../content/document';
import { docOf, testEditor } from '../../editor/testEditor';
import { doc, node, para, text } from '../../testing/nodes';
import { testHost } from '../evidence/testHost.test-support';
import { AuthoritiesTable } from './AuthoritiesTable';
import { insertAuthority } from './insert';
import { courtCitationOf, opinionLabel, paragraphParts, paragraphPin, quotationOf, snapshotOf, type CaseRecord } from './record';

const RECORD: CaseRecord = {
  title: 'Ortega v. Keller Freight, Inc.',
  shortTitle: 'Ortega',
  courtId: 'coloctapp',
  court: 'Colo. App.',
  decidedAt: '2019-05-02T00:00:00Z',
  citation: '452 P.3d 101 (Colo. App. 2019)',
  precedential: 'Published',
  docketNumber: '18CA0001',
  citations: [{ volume: '452', reporter: 'P.3d', page: '101' }, { volume: '12', reporter: 'F. Supp. 3d', page: '40' }],
};
const SNAPSHOT: AuthoritySnapshot = snapshotOf(RECORD);

describe('the snapshot of a case', () => {
  it('takes the court from the citation’s closing parenthetical and the reporter types', () => {
    expect(SNAPSHOT).toEqual({
      title: 'Ortega v. Keller Freight, Inc.',
      shortTitle: 'Ortega',
      citations: [{ volume: '452', reporter: 'P.3d', page: '101', type: 3 }, { volume: '12', reporter: 'F. Supp. 3d', page: '40', type: 1 }],
      courtId: 'coloctapp',
      courtCitation: 'Colo. App.',
      decidedAt: '2019-05-02',
      dateApproximate: false,
      docketNumber: '18CA0001',
      precedential: true,
      code: null,
    });
  });

  it.each([
    ['452 P.3d 101 (Colo. App. 2019)', 'Colo. App.'],
    ['2024 CO 9', null],
    ['12 F.4th 3 (10th Cir. 2021)', '10th Cir.'],
    [null, null],
  ])('court of %j is %j', (citation, court) => {
    expect(courtCitationOf(citation)).toBe(court);
  });
});

describe('the pin of a paragraph', () => {
  const paragraphs = [
    { t: 'First paragraph text.' },
    { t: 'Second has a break inside.', p: [[7, '102'] as const] },
    { t: 'Third starts after it.' },
    { t: 'Fourth starts a page.', p: [[0, '103'] as const, [10, '104'] as const] },
    { t: 'Fifth follows.' },
  ];
  it.each([
    [0, '101'], // no marker before: the first reporter's first page
    [1, '101'], // a marker inside the paragraph does not move its start
    [2, '102'], // the last marker of an earlier paragraph
    [3, '103'], // a marker at its very start
    [4, '104'],
  ])('paragraph %i is pinned at %s', (index, pin) => {
    expect(paragraphPin(paragraphs, index, SNAPSHOT)).toBe(pin);
  });

  it('shows markers where they fall', () => {
    expect(paragraphParts(paragraphs[1]!)).toEqual([{ text: 'Second ', page: null }, { text: '', page: '102' }, { text: 'has a break inside.', page: null }]);
  });

  it.each([['040dissent', 'Dissent'], ['030concurrence', 'Concurrence'], ['020lead', 'Opinion'], ['010combined', 'Opinion']])('%s is labelled %s', (kind, label) => {
    expect(opinionLabel(kind)).toBe(label);
  });

  it('quotes only text within the paragraph', () => {
    expect(quotationOf({ t: 'A written  certification may be relied on.' }, ' certification may ')).toBe('certification may');
    expect(quotationOf({ t: 'A written certification.' }, 'certification. *102 Next')).toBeNull();
    expect(quotationOf({ t: 'Text.' }, '')).toBeNull();
  });
});

describe('inserting a case', () => {
  afterEach(cleanup);

  it('puts the quotation and the citation with its pin at the cursor', () => {
    const editor = testEditor(doc(para('bpara0000000001', text('As held.'))));
    editor.commands.setTextSelection(8);
    insertAuthority(editor, { authorityId: 'au-ortega', opinionId: 'op1', paragraph: 2, pin: '102', quote: 'may be relied on', snapshot: SNAPSHOT });
    const inline = docOf(editor).content[0]!.content!;
    expect(inline[0]!.text).toBe('As held “may be relied on” ');
    expect(inline[1]!.attrs).toMatchObject({
      authorityId: 'au-ortega', opinionId: 'op1', paragraph: 2, pin: '102', quote: 'may be relied on',
      parenthetical: null, signal: null, name: null, form: 'auto', origin: 'HUMAN', snapshot: SNAPSHOT,
    });
    editor.destroy();
  });

  it('lists library and typed entries in the table of authorities', () => {
    const editor = testEditor(doc(para('bpara0000000001',
      node('authorityCite', { id: 'a1', authorityId: 'au-ortega', snapshot: SNAPSHOT, form: 'auto', origin: 'HUMAN' }),
      text(' and '),
      node('authorityCite', { id: 'a2', authorityId: null, snapshot: { ...SNAPSHOT, title: 'Typed v. Case' }, form: 'auto', origin: 'HUMAN' }),
    )));
    render(<AuthoritiesTable host={testHost(editor)} />);
    expect(screen.getByText('Library')).toBeTruthy();
    expect(screen.getByText('Unverified')).toBeTruthy();
    expect(screen.getByText('Ortega v. Keller Freight, Inc.').tagName).toBe('EM');
    editor.destroy();
  });

  it('lists citations typed into the text as unverified, by group, scrolling to their paragraph', () => {
    const editor = testEditor(doc(
      para('bpara0000000001', text('Plausibility is required. Bell Atl. Corp. v. Twombly, 550 U.S. 544, 555 (2007).')),
      para('bpara0000000002', text('The claim arises under 42 U.S.C. § 1983 and Fed. R. Civ. P. 12(b)(6).')),
      para('bpara0000000003', node('authorityCite', { id: 'a1', authorityId: 'au-ortega', snapshot: SNAPSHOT, form: 'auto', origin: 'HUMAN' })),
    ));
    render(<AuthoritiesTable host={testHost(editor)} />);
    const table = screen.getByText('Table of Authorities').closest('section')!;
    expect(table.querySelector('.cp-count')!.textContent).toBe('4');
    const rows = [...table.querySelectorAll('.cpa-entry')].map((row) => [
      row.closest('.cp-section')!.querySelector('.cp-label')!.textContent,
      row.querySelector('.cpa-entry-label')!.textContent,
      row.querySelector('.pill')!.textContent,
    ]);
    expect(rows).toEqual([
      ['Cases', expect.stringContaining('Ortega v. Keller Freight, Inc.'), 'Library'],
      ['Cases', '550 U.S. 544, 555 (2007)', 'Unverified'],
      ['Statutes', '42 U.S.C. § 1983', 'Unverified'],
      ['Rules', 'Fed. R. Civ. P. 12(b)(6)', 'Unverified'],
    ]);
    fireEvent.click(screen.getByText('42 U.S.C. § 1983'));
    expect(editor.state.selection.$from.parent.attrs.blockId).toBe('bpara0000000002');
    editor.destroy();
  });

  it('says when nothing is cited', () => {
    const editor = testEditor(doc(para('bpara0000000001', text('No cases.'))));
    render(<AuthoritiesTable host={testHost(editor)} />);
    expect(screen.getByText('No authorities cited')).toBeTruthy();
    editor.destroy();
  });
});
