// Documents the export's tests, its independent checks and its benchmark write out: a brief
// with its tables in front, a pleading, a stacked caption and a document with every block kind
// and tracked changes.
import type { AuthoritySnapshot, ComposerDoc, DocMark, DocNode, EvidenceSnapshot } from '../content/document';
import { courtFormatByKey } from '../formats/catalogue';
import { FALLBACK_FORMAT, type CourtFormat } from '../formats/courtFormat';
import type { CaseData } from '../rules/caseData';
import { del, doc, head, ins, node, numberedPara, para, text } from '../testing/nodes';
import type { DocxOptions } from './options';

export const CASE: CaseData = {
  court: 'United States District Court for the District of Colorado',
  division: 'Denver Division',
  caseNumber: '1:25-cv-01234',
  judge: 'Regina M. Rodriguez',
  magistrate: null,
  juryDemand: true,
  plaintiffs: ['Harlow Logistics, LLC'],
  defendants: ['Brightline Freight, Inc.', 'Carver Transport Co.'],
  representing: 'Plaintiff Harlow Logistics, LLC',
  firm: { name: 'Castellano & Bell LLP', address: ['1700 Lincoln Street', 'Denver, CO 80203'], phone: '303-555-0142' },
  attorneys: [{ id: 'u-dana', name: 'Dana Whitlock', email: 'dana@castellano.example', barNumber: '48213', phone: null }],
  defaultSignerId: 'u-dana',
};

export const LOG: EvidenceSnapshot = {
  code: 'HAR-0031', title: 'Dispatch log', batesBegin: 'HAR000120', batesEnd: 'HAR000140',
  privilege: 'NON_PRIVILEGED', confidentiality: null, date: '2025-03-02',
};

export const CONTRACT: EvidenceSnapshot = { ...LOG, code: 'HAR-0007', title: 'Carriage contract', batesBegin: 'HAR000001', batesEnd: 'HAR000019' };

export const TWOMBLY: AuthoritySnapshot = {
  title: 'Bell Atlantic Corp. v. Twombly', shortTitle: 'Twombly', courtId: 'scotus', courtCitation: null,
  decidedAt: '2007-05-21', dateApproximate: false, docketNumber: '05-1126', precedential: true, code: null,
  citations: [{ volume: '550', reporter: 'U.S.', page: '544', type: 1 }],
};

export const RULE_12: AuthoritySnapshot = {
  ...TWOMBLY, title: null, shortTitle: null, citations: [], code: { cite: 'Fed. R. Civ. P. 12(b)(6)', short: 'Rule 12(b)(6)' },
};

export const authority = (id: string, authorityId: string, snapshot: AuthoritySnapshot, extra: Record<string, unknown> = {}): DocNode =>
  node('authorityCite', { id, authorityId, snapshot, pin: null, form: 'auto', name: null, signal: null, parenthetical: null, ...extra });

export const evidence = (id: string, evidenceId: string, snapshot: EvidenceSnapshot | null, extra: Record<string, unknown> = {}): DocNode =>
  node('evidenceCite', { id, evidenceId, snapshot, page: null, pinCite: null, quote: null, origin: 'HUMAN', ...extra });

export const footnote = (id: string, attrs: Record<string, unknown>): DocNode =>
  node('footnote', { id, text: '', evidenceId: null, page: null, pinCite: null, quote: null, snapshot: null, origin: null, ...attrs });

export const marked = (value: DocNode, ...marks: DocMark[]): DocNode => ({ ...value, marks: [...(value.marks ?? []), ...marks] });

export const AI_AUTHOR: DocMark = {
  type: 'insertion', attrs: { authorId: 'u-lee', author: 'Morgan Lee', at: '2026-02-01T09:30:00Z', origin: 'AI' },
};

export const optionsFor = (format: CourtFormat = FALLBACK_FORMAT, extra: Partial<DocxOptions> = {}): DocxOptions => ({
  format, caseData: CASE, title: 'Motion to dismiss', exhibits: { 'ev-contract': 'A' },
  evidenceNow: { 'ev-secret': { state: 'restricted' }, 'ev-contract': { state: 'present' } },
  now: new Date('2026-03-01T12:00:00Z'), ...extra,
});

/** A brief whose tables of contents and authorities are its first two blocks. */
export function brief(): ComposerDoc {
  return doc(
    node('tableOfContents', { blockId: 'btoc0000000000' }),
    node('tableOfAuthorities', { blockId: 'btoa0000000000' }),
    head('bh100000000000', 1, 'INTRODUCTION'),
    numberedPara('bp100000000000', text('The carrier delivered late. '), authority('c1', 'twombly', TWOMBLY, { pin: '555' }), text('.')),
    numberedPara('bp200000000000', text('It said so itself.'), footnote('f1', { evidenceId: 'ev-contract', snapshot: CONTRACT, text: 'stale text', page: 2 })),
    node('pageBreak', { blockId: 'bpb00000000000' }),
    head('bh200000000000', 2, 'ARGUMENT'),
    para('bp300000000000', authority('c2', 'twombly', TWOMBLY, { pin: '570' }), text(' '), authority('c3', 'rule12', RULE_12, { signal: 'See' })),
    head('bh300000000000', 3, 'A. The claim fails'),
    para('bp400000000000', text('Nothing more.')),
  );
}

/** A short pleading with no tables. */
export function pleading(): ComposerDoc {
  return doc(
    node('caption', { blockId: 'bcap0000000000', overrides: {} }),
    ...Array.from({ length: 12 }, (_, i) =>
      numberedPara(`bn${String(i).padStart(12, '0')}`, text(`Allegation ${i + 1}: the carrier failed to deliver the freight on the agreed date.`)),
    ),
    node('signatureBlock', { blockId: 'bsig0000000000', signerId: null, overrides: {}, variant: 'full', dated: true }),
  );
}

/** Every block kind, tracked changes by two people and the AI, and the faults the export mends. */
export function everything(): ComposerDoc {
  const dana = ins('u-dana');
  const danaMark = { ...dana, attrs: { ...dana.attrs, author: 'Dana Whitlock' } };
  const sam = del('u-sam');
  const samMark = { ...sam, attrs: { ...sam.attrs, author: 'Sam Ortiz' } };
  return doc(
    node('caption', { blockId: 'bcap0000000000', overrides: {} }),
    head('bh100000000000', 1, 'FACTS'),
    numberedPara('bn100000000000', text('Kept paragraph with '), marked(text('inserted words'), danaMark), text(' and '), marked(text('deleted words'), samMark), text('.')),
    numberedPara('bn200000000000', marked(text('A whole numbered paragraph the associate added.'), danaMark)),
    para('bp300000000000', marked(text('A whole paragraph struck by the partner.'), samMark)),
    para('bp400000000000', marked(text('Drafted by the assistant.'), AI_AUTHOR)),
    para('bp500000000000', text('Deleted citation: '), marked(authority('c9', 'twombly', TWOMBLY), samMark), text(' end.')),
    para('bp600000000000', text('Restricted: '), evidence('e1', 'ev-secret', LOG), text(' and exhibit '), evidence('e2', 'ev-contract', CONTRACT, { page: 3 }),
      footnote('f1', { evidenceId: 'ev-secret', snapshot: LOG, text: 'Secret memo says so' })),
    para('bp700000000000', { type: 'text', text: 'web', marks: [{ type: 'link', attrs: { href: 'https://example.com/a?b=1&c=2' } }] }, text(' '),
      { type: 'text', text: 'script', marks: [{ type: 'link', attrs: { href: 'javascript:alert(1)' } }] }, text(' '),
      { type: 'text', text: 'mail', marks: [{ type: 'link', attrs: { href: 'mailto:dana@castellano.example' } }] }),
    para('bp800000000000', text('Pasted\u0001 text\u0008 with\uFFFE controls\uD800 kept clean\u000B.'), { type: 'hardBreak' }, text('Second line.')),
    node('blockquote', { blockId: 'bq000000000000' }, [para(null, text('Quoted words of the contract.'))]),
    node('bulletList', { blockId: 'bl000000000000' }, [
      node('listItem', {}, [para(null, text('First point')), node('bulletList', {}, [node('listItem', {}, [para(null, text('Nested point'))])])]),
      node('listItem', {}, [para(null, text('Second point'))]),
    ]),
    node('orderedList', { blockId: 'bo000000000000' }, [node('listItem', {}, [para(null, text('Step one'))]), node('listItem', {}, [para(null, text('Step two'))])]),
    node('table', { blockId: 'bt000000000000' }, [
      node('tableRow', {}, [node('tableHeader', {}, [para(null, text('Date'))]), node('tableHeader', {}, [para(null, text('Event'))])]),
      node('tableRow', {}, [node('tableCell', {}, [para(null, text('March 2'))]), node('tableCell', {}, [para(null, text('Load delivered'))])]),
    ]),
    numberedPara('bn900000000000', text('Last numbered paragraph.')),
    node('signatureBlock', { blockId: 'bsig0000000000', signerId: null, overrides: {}, variant: 'full', dated: true }),
  );
}

export const FORMATS = {
  federal: FALLBACK_FORMAT,
  pleading: courtFormatByKey('ca-trial'),
  stacked: courtFormatByKey('cadc'),
  lineNumbers: courtFormatByKey('ed-wash'),
};

const SENTENCE = 'The carrier delivered the load four days after the agreed date, and the shipper recorded the delay in its dispatch log. ';

/** A brief of about a hundred pages: headings, numbered paragraphs, footnotes, citations and tracked changes. */
export function longBrief(paragraphs = 300): ComposerDoc {
  const content: DocNode[] = [node('tableOfContents', { blockId: 'btoc0000000000' }), node('tableOfAuthorities', { blockId: 'btoa0000000000' })];
  for (let i = 0; i < paragraphs; i += 1) {
    const id = String(i).padStart(12, '0');
    if (i % 20 === 0) content.push(head(`bh${id}`, 2, `PART ${i / 20 + 1}`));
    content.push(
      numberedPara(`bp${id}`,
        text(SENTENCE.repeat(3)),
        footnote(`fn${i}`, i % 2 === 0 ? { text: `Footnote ${i + 1}.` } : { evidenceId: 'ev-contract', snapshot: CONTRACT, page: (i % 19) + 1 }),
        text(' See '),
        authority(`ac${i}`, i % 3 === 0 ? 'rule12' : 'twombly', i % 3 === 0 ? RULE_12 : TWOMBLY, { pin: String(550 + (i % 20)) }),
        text(' '),
        evidence(`ec${i}`, 'ev-log', LOG, { page: (i % 20) + 1 }),
        marked(text(` Inserted for item ${i}.`), ins('u-dana')),
        marked(text(' Struck words.'), del('u-sam')),
        text(SENTENCE),
      ),
    );
  }
  content.push(node('signatureBlock', { blockId: 'bsig0000000000', signerId: null, overrides: {}, variant: 'full', dated: true }));
  return doc(...content);
}
