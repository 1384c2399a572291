// The sample the composer editor's test page holds: a motion from the templates, with a footnote,
// citations of evidence and authority, a numbered paragraph, a list and the tables.
import { newBlockId } from '../../../src/composer/content/blockId';
import type { ComposerDoc, DocNode } from '../../../src/composer/content/document';
import { EMPTY_TEMPLATE_CASE, type TemplateCaseData } from '../../../src/composer/content/caseData';
import { TEMPLATES, newDocument } from '../../../src/composer/content/templates';
import type { CaseData, EvidenceNow } from '../../../src/composer/rules/caseData';

export const SAMPLE_CASE: CaseData = {
  court: 'United States District Court for the District of Colorado',
  division: null,
  caseNumber: '1:25-cv-01234',
  judge: 'Regina M. Rodriguez',
  magistrate: null,
  juryDemand: true,
  plaintiffs: ['Harlow Logistics, LLC'],
  defendants: ['Brightline Freight, Inc.'],
  representing: 'Plaintiff Harlow Logistics, LLC',
  firm: { name: 'Castellano & Bell LLP', address: ['1600 Stout Street, Suite 900', 'Denver, CO 80202'], phone: '(303) 555-0142' },
  attorneys: [
    { id: 'u-dana', name: 'Dana Whitlock', email: 'dana@castellanobell.example', barNumber: '41872', phone: null },
    { id: 'u-irene', name: 'Irene Castellano Ruiz', email: null, barNumber: null, phone: '(303) 555-0199' },
  ],
  defaultSignerId: 'u-dana',
};

export const EVIDENCE_NOW: Record<string, EvidenceNow> = {
  'ev-deleted': { state: 'deleted' },
  'ev-present': { state: 'present', code: 'HAR-0042', title: 'Dispatch log, March 2024' },
};

const text = (value: string): DocNode => ({ type: 'text', text: value });
const para = (content: DocNode[], attrs: Record<string, unknown> = {}): DocNode => ({
  type: 'paragraph', attrs: { blockId: newBlockId(), ...attrs }, content,
});

const AUTHORITY_SNAPSHOT = {
  title: 'Ortega v. Summit Refrigerated Carriers', shortTitle: 'Ortega', courtId: 'colo', courtCitation: 'Colo.',
  decidedAt: '2019-06-03', dateApproximate: false, docketNumber: '17SC512', precedential: true, code: null,
  citations: [{ volume: '445', reporter: 'P.3d', page: '1112', type: 1 }],
};

export function sampleDocument(): ComposerDoc {
  const template = TEMPLATES.find((candidate) => candidate.key === 'motion')!;
  const data: TemplateCaseData = { ...EMPTY_TEMPLATE_CASE, matterName: 'Harlow v. Brightline', representingSide: 'Plaintiff' };
  const doc = newDocument(template, data);
  const added: DocNode[] = [
    para([text('Alpha beta alpha gamma ALPHA.')], { blockId: 'b-find' }),
    para([
      text('The dispatch log shows the delay'),
      { type: 'footnote', attrs: { id: 'fn-1', text: 'See the dispatch log for the hour.' } },
      text(' and the record '),
      { type: 'evidenceCite', attrs: { id: 'ec-1', evidenceId: 'ev-deleted', snapshot: { code: 'HAR-0007', title: 'Bill of lading', batesBegin: 'HAR000007', batesEnd: 'HAR000009', privilege: null, confidentiality: null, date: '2024-03-01' } } },
      text(' agrees; see '),
      { type: 'authorityCite', attrs: { id: 'ac-1', authorityId: 'auth-ortega', pin: '1115', snapshot: AUTHORITY_SNAPSHOT } },
      text('.'),
    ], { blockId: 'b-cites' }),
    para([text('Plaintiff states the first numbered point.')], { blockId: 'b-numbered', numbered: true }),
    { type: 'bulletList', attrs: { blockId: newBlockId() }, content: [
      { type: 'listItem', content: [{ type: 'paragraph', content: [text('First item')] }] },
      { type: 'listItem', content: [{ type: 'paragraph', content: [text('Second item')] }] },
    ] },
    para([text('Quoted passage to set apart.')], { blockId: 'b-quote' }),
    { type: 'tableOfAuthorities', attrs: { blockId: newBlockId() } },
    para([text('Typing happens here.')], { blockId: 'b-type' }),
  ];
  // After the caption and the opening paragraph.
  doc.content.splice(2, 0, ...added);
  return doc;
}
