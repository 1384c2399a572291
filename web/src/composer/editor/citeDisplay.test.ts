import { describe, expect, it } from 'vitest';
import type { EvidenceSnapshot } from '../content/document';
import { node } from '../testing/nodes';
import { evidenceCiteDisplay, footnoteDisplay } from './citeDisplay';

const SNAPSHOT: EvidenceSnapshot = {
  code: 'HFL-0007', title: 'Haulage agreement', batesBegin: null, batesEnd: null,
  privilege: 'NON_PRIVILEGED', confidentiality: null, date: '2025-04-01',
};
const cite = (attrs: Record<string, unknown> = {}) =>
  node('evidenceCite', { id: 'b0000000000000c', evidenceId: 'ev-1', page: 4, pinCite: null, snapshot: SNAPSHOT, origin: 'HUMAN', ...attrs });

describe('evidenceCiteDisplay', () => {
  it('draws a citation to evidence deleted since it was cited with high drift', () => {
    const shown = evidenceCiteDisplay(cite(), { exhibits: {}, evidenceNow: { 'ev-1': { state: 'deleted' } } });
    expect(shown).toMatchObject({ drift: 'high', title: 'The cited document is no longer in the vault.', text: '(HFL-0007 at 4)' });
  });

  it.each([
    ['restricted', { exhibits: {}, evidenceNow: { 'ev-1': { state: 'restricted' as const } } }, {}, '[restricted source]', false],
    ['an exhibit', { exhibits: { 'ev-1': 'A' }, evidenceNow: {} }, {}, '(Ex. A at 4)', true],
    ['with a snapshot', { exhibits: {}, evidenceNow: {} }, {}, '(HFL-0007 at 4)', true],
    ['without a snapshot', { exhibits: {}, evidenceNow: {} }, { snapshot: null }, '[citation]', true],
  ])('shows a citation %s', (_case, context, attrs, text, opens) => {
    const shown = evidenceCiteDisplay(cite(attrs), context);
    expect([shown.text, shown.opens]).toEqual([text, opens]);
  });

  it('titles a citation by its snapshot, else "Citation", and marks AI citations', () => {
    expect(evidenceCiteDisplay(cite({ origin: 'AI' }), { exhibits: {}, evidenceNow: {} })).toMatchObject({ title: 'Haulage agreement', ai: true, drift: null });
    expect(evidenceCiteDisplay(cite({ snapshot: null }), { exhibits: {}, evidenceNow: {} }).title).toBe('Citation');
  });
});

describe('footnoteDisplay', () => {
  it.each([
    [{ text: 'See the bill of lading.' }, 'See the bill of lading.', false],
    [{ text: '  ' }, 'Empty footnote', true],
    [{ evidenceId: 'ev-1', snapshot: SNAPSHOT, page: 2 }, 'HFL-0007 (Haulage agreement), at 2.', false],
  ])('titles %j as %j', (attrs, title, missing) => {
    expect(footnoteDisplay(node('footnote', { id: 'f', text: '', ...attrs }), { exhibits: {}, evidenceNow: {} })).toMatchObject({ title, missing });
  });
});
