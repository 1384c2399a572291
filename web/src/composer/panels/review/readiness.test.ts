import { describe, expect, it } from 'vitest';
import type { CaseData } from '../../rules/caseData';
import type { ComposerDoc } from '../../content';
import { doc, head, node, numberedPara, para, text } from '../../testing/nodes';
import { countedDoc, withBlock } from '../../testing/reads';
import { readinessIssues, readinessRows, type ReadinessInput } from './readiness';
import { typedCitations } from './typedCitations';

const CASE: CaseData = {
  court: 'District Court, Denver County, Colorado',
  division: null,
  caseNumber: '24CV1234',
  judge: null,
  magistrate: null,
  juryDemand: false,
  plaintiffs: ['Harlow Foods, Inc.'],
  defendants: ['Brightline Logistics, LLC'],
  representing: 'Plaintiff',
  firm: { name: 'Whitlock & Reyes LLP', address: ['400 Example Avenue'], phone: null },
  attorneys: [{ id: 'a1', name: 'Jo Lane', email: null, barNumber: '12345', phone: null }],
  defaultSignerId: 'a1',
};

const INPUT: ReadinessInput = { template: 'custom', title: 'Brief', caseData: CASE, evidenceNow: {}, exhibits: [], openComments: 0 };
const FORMAT = { label: 'Colorado district court', sourceNote: 'From C.R.C.P. 10' };

const words = (n: number) => Array.from({ length: n }, (_, i) => `word${i}`).join(' ');
const keys = (content: ReturnType<typeof doc>, input: Partial<ReadinessInput> = {}) => readinessIssues(content, { ...INPUT, ...input }).map((issue) => issue.key);
const rowsOf = (content: ReturnType<typeof doc>, input: Partial<ReadinessInput> = {}) => {
  const full = { ...INPUT, ...input, format: FORMAT };
  return readinessRows(content, readinessIssues(content, full), full);
};

describe('argument paragraphs', () => {
  const cite = node('authorityCite', { id: 'l1', snapshot: { title: 'Smith v. Jones', code: { cite: 'C.R.S. § 1', short: '§ 1' }, citations: [] } });
  it.each([
    ['24 words', [text(words(24))], false],
    ['25 words', [text(words(25))], true],
    ['a single prompt', [text(`[${words(30)}]`)], false],
    ['one citing a case', [text(words(30)), cite], false],
  ])('%s', (_name, content, flagged) => {
    const found = keys(doc(head('h1', 1, 'Argument'), para('p1', ...content)));
    expect(found.includes('argument-uncited-p1')).toBe(flagged);
  });

  it('ends at the next heading of its level or above', () => {
    const content = doc(head('h1', 1, 'ARGUMENT'), head('h2', 2, 'A.'), para('p1', text(words(30))), head('h3', 1, 'Conclusion'), para('p2', text(words(30))));
    expect(keys(content).filter((key) => key.startsWith('argument'))).toEqual(['argument-uncited-p1']);
  });
});

describe('the checks', () => {
  it('sort high, then medium, then low, keeping their order within each', () => {
    const content = doc(
      node('caption', { blockId: 'c1', overrides: { court: 'Other court' } }),
      numberedPara('n1'),
      para('p1', text('[Describe the dispute]')),
      para('p2', text('new', { type: 'insertion', attrs: { authorId: 'u1' } })),
    );
    expect(keys(content, { openComments: 2 })).toEqual(['tracked-changes', 'signature', 'open-comments', 'prompts', 'caption-overridden', 'empty-paragraphs']);
  });

  it('a caption with only a short signature has no signature block', () => {
    const content = doc(node('caption', { blockId: 'c1', overrides: {} }), node('signatureBlock', { blockId: 's1', variant: 'short', overrides: {} }));
    const issue = readinessIssues(content, INPUT).find((entry) => entry.key === 'signature');
    expect(issue?.title).toBe('No signature block');
    expect(issue?.severity).toBe('high');
  });

  it('names what the caption and the signature block miss', () => {
    const caseData = { ...CASE, caseNumber: null, defendants: [], attorneys: [], representing: null };
    const content = doc(node('caption', { blockId: 'c1', overrides: {} }), node('signatureBlock', { blockId: 's1', variant: 'full', overrides: {} }));
    const issues = readinessIssues(content, { ...INPUT, caseData });
    expect(issues.map((issue) => issue.title)).toEqual([
      'Caption is missing the case number, defendants',
      'Signature block is missing the signing attorney, bar number, who the attorneys act for',
    ]);
  });

  it('counts prompts, footnotes and AI inference', () => {
    const ai = { type: 'aiOrigin', attrs: { kind: 'inference' } };
    const content = doc(
      para('p1', text('[One] [Two] [Three] [Four]')),
      para('p2', text('A'), node('footnote', { id: 'f1', text: 'Said.' }), node('footnote', { id: 'f2', text: ' ' }), node('footnote', { id: 'f3', text: '' })),
      para('p3', text('It follows that they knew.', ai)),
    );
    const issues = readinessIssues(content, INPUT);
    expect(issues.map((issue) => [issue.title, issue.detail])).toEqual([
      ['4 drafting prompts still in the text', '[One] · [Two] · [Three] …'],
      ['Footnote 2, 3 are empty', undefined],
      ['1 paragraph has AI-drafted inference', expect.stringContaining('reasoning beyond the record')],
    ]);
  });

  it('reports drift and exhibit privilege', () => {
    const content = doc(para('p1', node('evidenceCite', { id: 'e1', evidenceId: 'ev1', snapshot: { code: 'HAR-1', privilege: 'NON_PRIVILEGED' } })));
    const issues = readinessIssues(content, {
      ...INPUT,
      evidenceNow: { ev1: { state: 'present', code: 'HAR-1', privilege: 'ATTORNEY_CLIENT' } },
      exhibits: [{ evidenceId: 'ev2', label: '2', snapshot: { code: 'HAR-2', privilege: 'WORK_PRODUCT', confidentiality: 'AEO' } }],
    });
    expect(issues.map((issue) => [issue.key, issue.severity, issue.title])).toEqual([
      ['drift-e1', 'high', 'Citation to HAR-1 needs looking at'],
      ['exhibit-privilege-2', 'high', 'Exhibit 2 is marked work product'],
      ['exhibit-confidential-2', 'medium', 'Exhibit 2 is designated Attorneys\' Eyes Only'],
    ]);
  });
});

describe('the rows', () => {
  const value = (rows: ReturnType<typeof rowsOf>, label: string) => rows.find((row) => row.label === label);

  it.each([
    ['no heading', doc(para('p1', text('Body.'))), 'Missing'],
    ['a prompt after it', doc(head('h1', 2, 'Certificate of Conferral'), para('p1', text('Counsel conferred on [date].'))), 'Incomplete'],
    ['nothing after it', doc(head('h1', 2, 'Certificate of Conferral')), 'Incomplete'],
    ['a finished one', doc(head('h1', 2, 'Certificate of Conferral'), para('p1', text('Counsel conferred by telephone.'))), 'Present'],
  ])('a motion’s conferral certificate with %s', (_name, content, shown) => {
    expect(value(rowsOf(content, { template: 'motion' }), 'Conferral certificate')?.value).toBe(shown);
  });

  it('shows the certificate of service only when one is expected or present', () => {
    expect(value(rowsOf(doc(para('p1', text('Notice.'))), { template: 'notice' }), 'Certificate of service')).toMatchObject({ state: 'warn', value: 'Missing' });
    expect(value(rowsOf(doc(para('p1', text('I declare.'))), { template: 'declaration' }), 'Certificate of service')).toBeUndefined();
    expect(value(rowsOf(doc(head('h1', 2, 'Certificate of Service')), { template: 'declaration' }), 'Certificate of service')?.value).toBe('Present');
    expect(value(rowsOf(doc(para('p1', text('I declare.'))), { template: 'motion' }), 'Conferral certificate')).toBeDefined();
    expect(value(rowsOf(doc(para('p1', text('I declare.'))), { template: 'declaration' }), 'Conferral certificate')).toBeUndefined();
  });

  it('reads counts and texts', () => {
    const content = doc(
      para('p1', text('See 550 U.S. 544 (2007) and [Add facts].'), node('evidenceCite', { id: 'e1', evidenceId: 'ev1', snapshot: { code: 'HAR-1' } })),
      para('p2', text('ok', { type: 'insertion', attrs: { authorId: 'u1' } })),
    );
    const rows = rowsOf(content, { openComments: 3 });
    expect(rows.map((row) => [row.label, row.state, row.value])).toEqual([
      ['Citations verified', 'warn', '1 typed, unverified'],
      ['Exhibits attached', 'warn', 'HAR-1 cited, not attached'],
      ['Placeholders left', 'warn', '1 left'],
      ['Court format', 'ok', 'Colorado district court'],
      ['Tracked changes', 'warn', '1 tracked change pending'],
      ['Comments', 'warn', '3 open'],
    ]);
    const quiet = rowsOf(doc(para('p1', text('Plain.'))));
    expect(quiet.map((row) => row.value)).toEqual(['None', 'None', 'None', 'Colorado district court', 'None pending', 'None open']);
  });
});

describe('after a key', () => {
  const ai = { type: 'aiOrigin', attrs: { kind: 'inference' } };
  const draft = doc(
    node('caption', { blockId: 'c1', overrides: {} }),
    head('h1', 1, 'Argument'),
    para('p1', text(`${words(30)} under 550 U.S. 544 (2007) and [Add facts].`), node('footnote', { id: 'f1', text: '' })),
    numberedPara('n1'),
    para('p2', text('It follows that they knew.', ai), node('evidenceCite', { id: 'e1', evidenceId: 'ev1', snapshot: { code: 'HAR-1' } })),
    head('h2', 1, 'Certificate of Conferral'),
    para('p3', text('Counsel conferred on [date].'), text(' new', { type: 'insertion', attrs: { authorId: 'u1' } })),
    node('signatureBlock', { blockId: 's1', variant: 'full', overrides: {} }),
  );
  const input = { ...INPUT, template: 'motion', format: FORMAT };
  const checks: Array<[string, (content: ComposerDoc) => unknown]> = [
    ['the checks', (content) => readinessIssues(content, input)],
    ['the rows', (content) => readinessRows(content, readinessIssues(content, input), input)],
    ['the typed citations', typedCitations],
  ];

  it.each(checks)('%s read again only the block it changed, and come out as a fresh reading does', (_what, read) => {
    const counted = countedDoc(draft);
    read(counted.doc);
    expect(counted.walked().length).toBeGreaterThan(0);
    counted.reset();
    const typed = withBlock(counted.doc, 2, para('p1', text(`${words(31)} under 550 U.S. 544 (2007), 42 U.S.C. § 1983 and [Add facts].`)));
    const again = read(typed);
    expect(counted.walked()).toEqual([]);
    expect(again).toEqual(read(JSON.parse(JSON.stringify(typed)) as ComposerDoc));
  });
});
