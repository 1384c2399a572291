// What stands between the draft and filing: the checks, sorted by how much they matter, and the
// rows of the "Ready to file" section built from them.
import {
  MarkKind, NodeKind, PROMPT, attr, authorityLinks, blockIdOf, blockText, countChanges, draftingPrompts,
  evidenceLinks, isNumberedParagraph, markOf, nodesIn, presentText, textAttr, type ComposerDoc,
  type DocNode,
} from '../../content';
import { perBlock } from '../../content/perBlock';
import type { CourtFormat } from '../../formats/courtFormat';
import { formatAuthority } from '../../rules/authority';
import { captionFields } from '../../rules/caption';
import type { CaseData, EvidenceNow } from '../../rules/caseData';
import { citationDrift } from '../../rules/drift';
import { signatureFields } from '../../rules/signature';
import { cutWithEllipsis, plural } from './cut';
import { typedCitations } from './typedCitations';

export type Severity = 'high' | 'medium' | 'low';

export interface ReadinessIssue {
  key: string;
  severity: Severity;
  title: string;
  detail?: string;
  blockId?: string;
}

export type RowState = 'ok' | 'warn' | 'none';

export interface ReadinessRow {
  key: string;
  label: string;
  state: RowState;
  value: string;
  blockId: string | null;
  hint: string;
}

/** An exhibit as the Evidence panel lists it: its label and what its record said when attached. */
export interface ReadinessExhibit {
  evidenceId: string;
  label: string;
  snapshot: { code?: string | null; privilege?: string | null; confidentiality?: string | null } | null;
}

export interface ReadinessInput {
  template: string;
  title: string;
  caseData: CaseData;
  evidenceNow: Readonly<Record<string, EvidenceNow>>;
  exhibits: readonly ReadinessExhibit[];
  openComments: number;
}

export const READY_HINT = 'What is missing or unfinished. Whether to file is counsel’s decision.';

const CERTIFICATE_TEMPLATES: ReadonlySet<string> = new Set([
  'answer', 'motion', 'opposition', 'reply', 'brief', 'memorandum', 'notice', 'interrogatories',
  'requests-for-production', 'requests-for-admission', 'discovery-request', 'discovery-response',
]);

const SEVERITY_ORDER: readonly Severity[] = ['high', 'medium', 'low'];
const ARGUMENT_WORDS = 25;

function words(text: string): number {
  return text.split(/\s+/).filter((piece) => piece !== '').length;
}

function lowerWords(value: string): string {
  return value.toLowerCase().replaceAll('_', ' ');
}

// The checks read the document a block at a time (perBlock): after a key only the block it
// changed is read again, however long the draft.

const holdsCitation = perBlock((block) => {
  for (const node of nodesIn(block)) {
    if (node.type === NodeKind.authorityCite || node.type === NodeKind.evidenceCite || node.type === NodeKind.footnote) return true;
  }
  return false;
});

/** The block's text trimmed and its words. */
const blockWords = perBlock((block) => {
  const text = blockText(block).trim();
  return { text, words: words(text) };
});

function headingLevel(block: DocNode): number {
  const level = attr(block, 'level');
  return typeof level === 'number' ? level : 1;
}

/** The top-level paragraphs under each heading that reads "Argument", up to the next heading at its level or above. */
export function argumentParagraphs(doc: ComposerDoc): DocNode[] {
  const found: DocNode[] = [];
  let argumentLevel: number | null = null;
  for (const block of doc.content) {
    if (block.type === NodeKind.heading) {
      const level = headingLevel(block);
      if (blockText(block).trim().toLowerCase() === 'argument') argumentLevel = level;
      else if (argumentLevel !== null && level <= argumentLevel) argumentLevel = null;
      continue;
    }
    if (argumentLevel !== null && block.type === NodeKind.paragraph) found.push(block);
  }
  return found;
}

// A paragraph that is nothing but a bracketed instruction is still to be written, however long.
function isOnePrompt(text: string): boolean {
  return /^\[[^[\]\n]+\]$/.test(text);
}

function uncitedArguments(doc: ComposerDoc): ReadinessIssue[] {
  return argumentParagraphs(doc).flatMap((block) => {
    const { text, words: count } = blockWords(block);
    if (count < ARGUMENT_WORDS || isOnePrompt(text) || holdsCitation(block)) return [];
    const blockId = blockIdOf(block);
    return [{
      key: `argument-uncited-${blockId ?? ''}`,
      severity: 'low' as const,
      title: 'Argument paragraph cites no authority',
      detail: `“${cutWithEllipsis(text, 90)}” — a legal point without a case, statute or rule behind it. Leave it if it is argument from the facts.`,
      ...(blockId ? { blockId } : {}),
    }];
  });
}

function authorityIssues(doc: ComposerDoc): ReadinessIssue[] {
  const links = authorityLinks(doc);
  const incomplete: ReadinessIssue[] = [];
  const pins: ReadinessIssue[] = [];
  for (const link of links) {
    if (!link.snapshot) continue;
    const title = link.name || link.snapshot.title || link.snapshot.shortTitle || 'a case';
    const at = link.blockId ? { blockId: link.blockId } : {};
    const formatted = formatAuthority(link.snapshot, { form: 'full', pin: link.pin, parenthetical: link.parenthetical, name: link.name });
    if (formatted.missing.length > 0) {
      incomplete.push({
        key: `authority-${link.linkId ?? ''}`,
        severity: 'medium',
        title: `Citation to ${title} is incomplete`,
        detail: `Missing from the record: ${formatted.missing.join(', ')}. Supply it, or check it against the reporter, before filing.`,
        ...at,
      });
    }
    if (!link.snapshot.code && link.quote && link.quote.trim() !== '' && !link.pin) {
      pins.push({
        key: `authority-pin-${link.linkId ?? ''}`,
        severity: 'medium',
        title: `Quotation from ${title} has no pin cite`,
        detail: 'A quotation is cited to the page it appears on. Add the pin before filing.',
        ...at,
      });
    }
  }
  return [...incomplete, ...pins];
}

function driftIssues(doc: ComposerDoc, evidenceNow: ReadinessInput['evidenceNow']): ReadinessIssue[] {
  return evidenceLinks(doc).flatMap((link) => {
    const drift = citationDrift(link.snapshot, link.evidenceId ? evidenceNow[link.evidenceId] : null);
    if (drift.length === 0) return [];
    return [{
      key: `drift-${link.linkId}`,
      severity: drift.some((entry) => entry.level === 'high') ? ('high' as const) : ('medium' as const),
      title: `Citation to ${link.snapshot?.code?.trim() || 'a document'} needs looking at`,
      detail: drift.map((entry) => entry.message).join(' '),
      ...(link.blockId ? { blockId: link.blockId } : {}),
    }];
  });
}

const CONFIDENTIAL: Readonly<Record<string, string>> = {
  AEO: 'Attorneys\' Eyes Only',
  HIGHLY_CONFIDENTIAL: 'Highly Confidential',
};

function exhibitIssues(exhibits: readonly ReadinessExhibit[]): ReadinessIssue[] {
  const privilege: ReadinessIssue[] = [];
  const confidential: ReadinessIssue[] = [];
  for (const exhibit of exhibits) {
    const snapshot = exhibit.snapshot ?? {};
    const marked = snapshot.privilege;
    if (marked && marked !== 'NON_PRIVILEGED') {
      privilege.push({
        key: `exhibit-privilege-${exhibit.label}`,
        severity: 'high',
        title: `Exhibit ${exhibit.label} is marked ${lowerWords(marked)}`,
        detail: `${snapshot.code?.trim() || 'It'} would be filed with this document. Confirm the privilege call before it is.`,
      });
    }
    const designation = snapshot.confidentiality ? CONFIDENTIAL[snapshot.confidentiality] : undefined;
    if (designation) {
      confidential.push({
        key: `exhibit-confidential-${exhibit.label}`,
        severity: 'medium',
        title: `Exhibit ${exhibit.label} is designated ${designation}`,
        detail: 'It may need to be filed under seal or redacted under the protective order.',
      });
    }
  }
  return [...privilege, ...confidential];
}

const CAPTION_CHECKED = [
  ['court', 'court'],
  ['caseNumber', 'case number'],
  ['plaintiffs', 'plaintiffs'],
  ['defendants', 'defendants'],
] as const;

function overridesOf(block: DocNode): Record<string, unknown> | null {
  const value = attr(block, 'overrides');
  return value && typeof value === 'object' && !Array.isArray(value) ? (value as Record<string, unknown>) : null;
}

function captionIssues(doc: ComposerDoc, input: ReadinessInput): ReadinessIssue[] {
  const caption = doc.content.find((block) => block.type === NodeKind.caption);
  if (!caption) return [];
  const fields = captionFields(input.caseData, overridesOf(caption), input.title);
  const blockId = blockIdOf(caption);
  const at = blockId ? { blockId } : {};
  const issues: ReadinessIssue[] = [];
  const missing = CAPTION_CHECKED.filter(([name]) => fields[name].missing).map(([, label]) => label);
  if (missing.length > 0) {
    issues.push({
      key: 'caption',
      severity: 'high',
      title: `Caption is missing the ${missing.join(', ')}`,
      detail: 'Add it to the matter under Admin, or set it for this document from the caption.',
      ...at,
    });
  }
  if (CAPTION_CHECKED.some(([name]) => fields[name].overridden)) {
    issues.push({
      key: 'caption-overridden',
      severity: 'low',
      title: 'Caption differs from the matter',
      detail: 'Lines changed for this document do not follow later corrections to the matter.',
      ...at,
    });
  }
  return issues;
}

const SIGNATURE_CHECKED = [
  ['name', 'signing attorney'],
  ['barNumber', 'bar number'],
  ['firm', 'firm'],
  ['address', 'address'],
  ['representing', 'who the attorneys act for'],
] as const;

function signatureIssues(doc: ComposerDoc, input: ReadinessInput): ReadinessIssue[] {
  const signature = doc.content.find((block) => block.type === NodeKind.signatureBlock && attr(block, 'variant') !== 'short');
  if (!signature) {
    return doc.content.some((block) => block.type === NodeKind.caption)
      ? [{ key: 'signature', severity: 'high', title: 'No signature block' }]
      : [];
  }
  const fields = signatureFields(input.caseData, textAttr(signature, 'signerId'), overridesOf(signature));
  const missing = SIGNATURE_CHECKED.filter(([name]) => fields[name].missing).map(([, label]) => label);
  if (missing.length === 0) return [];
  const blockId = blockIdOf(signature);
  return [{
    key: 'signature-details',
    severity: 'medium',
    title: `Signature block is missing the ${missing.join(', ')}`,
    detail: 'Bar number and telephone live on each attorney\'s account; the firm\'s address under Admin, then Firm.',
    ...(blockId ? { blockId } : {}),
  }];
}

function certificateHeading(doc: ComposerDoc): DocNode | undefined {
  return doc.content.find((block) => block.type === NodeKind.heading && blockText(block).toLowerCase().includes('certificate of service'));
}

function promptIssue(doc: ComposerDoc): ReadinessIssue[] {
  const prompts = draftingPrompts(doc);
  if (prompts.length === 0) return [];
  const first = prompts.slice(0, 3).map((prompt) => prompt.text).join(' · ');
  const blockId = prompts[0]!.blockId;
  return [{
    key: 'prompts',
    severity: 'medium',
    title: `${plural(prompts.length, 'drafting prompt', 'drafting prompts')} still in the text`,
    detail: prompts.length > 3 ? `${first} …` : first,
    ...(blockId ? { blockId } : {}),
  }];
}

/** For each footnote of the block in its order, whether it says nothing and cites nothing. */
const footnotesEmpty = perBlock((block) =>
  nodesIn(block)
    .filter((node) => node.type === NodeKind.footnote)
    .map((node) => presentText(node, 'text') === null && presentText(node, 'evidenceId') === null),
);

function footnoteIssue(doc: ComposerDoc): ReadinessIssue[] {
  const empty: number[] = [];
  let first: string | null = null;
  let number = 0;
  for (const block of doc.content) {
    for (const isEmpty of footnotesEmpty(block)) {
      number += 1;
      if (isEmpty) {
        empty.push(number);
        first ??= blockIdOf(block);
      }
    }
  }
  if (empty.length === 0) return [];
  return [{
    key: 'footnotes',
    severity: 'medium',
    title: `Footnote ${empty.join(', ')} ${empty.length === 1 ? 'is' : 'are'} empty`,
    ...(first ? { blockId: first } : {}),
  }];
}

function emptyNumberedIssue(doc: ComposerDoc): ReadinessIssue[] {
  const empty = doc.content.filter((block) => isNumberedParagraph(block) && blockWords(block).text === '' && !holdsCitation(block));
  if (empty.length === 0) return [];
  const blockId = blockIdOf(empty[0]!);
  return [{
    key: 'empty-paragraphs',
    severity: 'low',
    title: plural(empty.length, 'empty numbered paragraph', 'empty numbered paragraphs'),
    detail: 'An empty numbered paragraph still takes a number, and shifts every one after it.',
    ...(blockId ? { blockId } : {}),
  }];
}

const holdsInference = perBlock((block) => {
  for (const node of nodesIn(block)) {
    if (node.type !== NodeKind.text || markOf(node, MarkKind.deletion)) continue;
    const mark = markOf(node, MarkKind.aiOrigin);
    if (mark && textAttr(mark, 'kind') === 'inference' && (node.text ?? '').trim() !== '') return true;
  }
  return false;
});

function inferenceIssue(doc: ComposerDoc): ReadinessIssue[] {
  const blocks = doc.content.filter(holdsInference);
  if (blocks.length === 0) return [];
  const blockId = blockIdOf(blocks[0]!);
  return [{
    key: 'ai-inference',
    severity: 'medium',
    title: blocks.length === 1 ? '1 paragraph has AI-drafted inference' : `${blocks.length} paragraphs have AI-drafted inference`,
    detail: 'Text Quorvane drafted as reasoning beyond the record, not as fact. Rewrite it in your own words or support it before filing.',
    ...(blockId ? { blockId } : {}),
  }];
}

export function readinessIssues(doc: ComposerDoc, input: ReadinessInput): ReadinessIssue[] {
  const changes = countChanges(doc);
  const issues: ReadinessIssue[] = [
    ...authorityIssues(doc),
    ...uncitedArguments(doc),
    ...(changes > 0
      ? [{
          key: 'tracked-changes',
          severity: 'high' as const,
          title: `${plural(changes, 'tracked change', 'tracked changes')} not yet accepted or rejected`,
          detail: 'The Word export shows them as revisions; the PDF and the filing package accept them all. Resolve each before filing.',
        }]
      : []),
    ...(input.openComments > 0
      ? [{
          key: 'open-comments',
          severity: 'medium' as const,
          title: `${plural(input.openComments, 'comment thread', 'comment threads')} still open`,
          detail: 'Resolve each in the Review tab once it has been dealt with.',
        }]
      : []),
    ...driftIssues(doc, input.evidenceNow),
    ...exhibitIssues(input.exhibits),
    ...captionIssues(doc, input),
    ...signatureIssues(doc, input),
    ...(CERTIFICATE_TEMPLATES.has(input.template) && !certificateHeading(doc)
      ? [{ key: 'certificate', severity: 'medium' as const, title: 'No certificate of service' }]
      : []),
    ...promptIssue(doc),
    ...footnoteIssue(doc),
    ...emptyNumberedIssue(doc),
    ...inferenceIssue(doc),
  ];
  // A stable sort keeps the order above within each severity.
  return issues.sort((a, b) => SEVERITY_ORDER.indexOf(a.severity) - SEVERITY_ORDER.indexOf(b.severity));
}

// The rows ------------------------------------------------------------------------------------

const CITATION_KEY = /^(drift|authority|authority-pin)-/;
const EXHIBIT_KEY = /^exhibit-(privilege|confidential)-/;
const FORMAT_KEYS: ReadonlySet<string> = new Set(['caption', 'signature', 'signature-details', 'caption-overridden']);

/** The keys a row speaks for; the section lists every other issue below the rows. */
export function takenByRow(issue: ReadinessIssue): boolean {
  if (CITATION_KEY.test(issue.key) || EXHIBIT_KEY.test(issue.key)) return true;
  if (FORMAT_KEYS.has(issue.key) && issue.severity !== 'low') return true;
  return ['prompts', 'certificate', 'tracked-changes', 'open-comments'].includes(issue.key);
}

function row(key: string, label: string, state: RowState, value: string, blockId: string | null = null, hint = ''): ReadinessRow {
  return { key, label, state, value, blockId, hint };
}

function conferralRow(doc: ComposerDoc): ReadinessRow {
  const at = doc.content.findIndex((block) => block.type === NodeKind.heading && blockText(block).toLowerCase().includes('conferral'));
  if (at < 0) return row('conferral', 'Conferral certificate', 'warn', 'Missing');
  const heading = doc.content[at]!;
  const next = doc.content[at + 1];
  const unfinished = !next || next.type === NodeKind.heading || new RegExp(PROMPT.source).test(blockText(next));
  return row('conferral', 'Conferral certificate', unfinished ? 'warn' : 'ok', unfinished ? 'Incomplete' : 'Present', blockIdOf(next ?? heading) ?? blockIdOf(heading));
}

export interface RowInput extends ReadinessInput {
  format: Pick<CourtFormat, 'label' | 'sourceNote'>;
}

export function readinessRows(doc: ComposerDoc, issues: readonly ReadinessIssue[], input: RowInput): ReadinessRow[] {
  const rows: ReadinessRow[] = [];
  const firstBlock = (list: readonly ReadinessIssue[]) => list.find((issue) => issue.blockId)?.blockId ?? null;

  const citationIssues = issues.filter((issue) => CITATION_KEY.test(issue.key));
  const typed = typedCitations(doc);
  const citations = evidenceLinks(doc).length + authorityLinks(doc).length;
  if (citationIssues.length > 0 || typed.length > 0) {
    const parts = [
      ...(citationIssues.length > 0 ? [citationIssues.length === 1 ? '1 needs looking at' : `${citationIssues.length} need looking at`] : []),
      ...(typed.length > 0 ? [`${typed.length} typed, unverified`] : []),
    ];
    rows.push(row('citations', 'Citations verified', 'warn', parts.join(' · '), firstBlock(citationIssues) ?? typed[0]?.blockIds[0] ?? null));
  } else if (citations > 0) {
    rows.push(row('citations', 'Citations verified', 'ok', `${citations} from the record and library`));
  } else {
    rows.push(row('citations', 'Citations verified', 'none', 'None'));
  }

  const exhibitIds = new Set(input.exhibits.map((exhibit) => exhibit.evidenceId));
  const notAttached: Array<{ text: string; blockId: string | null }> = [];
  const seen = new Set<string>();
  for (const link of evidenceLinks(doc)) {
    if (!link.evidenceId || exhibitIds.has(link.evidenceId) || seen.has(link.evidenceId)) continue;
    seen.add(link.evidenceId);
    const code = link.snapshot?.code?.trim() || input.evidenceNow[link.evidenceId]?.code?.trim() || 'A document';
    notAttached.push({ text: `${code} cited, not attached`, blockId: link.blockId });
  }
  const findings = [
    ...issues.filter((issue) => EXHIBIT_KEY.test(issue.key)).map((issue) => ({ text: issue.title, blockId: issue.blockId ?? null })),
    ...notAttached,
  ];
  if (findings.length > 0) {
    const value = findings.length > 1 ? `${findings[0]!.text} · ${findings.length - 1} more` : findings[0]!.text;
    rows.push(row('exhibits', 'Exhibits attached', 'warn', value, findings.find((entry) => entry.blockId)?.blockId ?? null, findings.length > 1 ? findings.map((entry) => entry.text).join('\n') : ''));
  } else if (input.exhibits.length > 0) {
    rows.push(row('exhibits', 'Exhibits attached', 'ok', `${input.exhibits.length} attached`));
  } else {
    rows.push(row('exhibits', 'Exhibits attached', 'none', 'None'));
  }

  const prompts = draftingPrompts(doc);
  rows.push(prompts.length > 0
    ? row('prompts', 'Placeholders left', 'warn', `${prompts.length} left`, prompts[0]!.blockId, prompts.slice(0, 6).map((prompt) => prompt.text).join(' · '))
    : row('prompts', 'Placeholders left', 'ok', 'None'));

  if (input.template === 'motion') rows.push(conferralRow(doc));

  const certificate = certificateHeading(doc);
  if (certificate || CERTIFICATE_TEMPLATES.has(input.template)) {
    rows.push(certificate
      ? row('certificate', 'Certificate of service', 'ok', 'Present', blockIdOf(certificate))
      : row('certificate', 'Certificate of service', 'warn', 'Missing'));
  }

  const formatIssue = issues.find((issue) => FORMAT_KEYS.has(issue.key) && issue.severity !== 'low');
  rows.push(formatIssue
    ? row('format', 'Court format', 'warn', formatIssue.title, formatIssue.blockId ?? null, formatIssue.detail ?? '')
    : row('format', 'Court format', 'ok', input.format.label, null, input.format.sourceNote));

  const changes = issues.find((issue) => issue.key === 'tracked-changes');
  rows.push(changes
    ? row('changes', 'Tracked changes', 'warn', changes.title.replace(' not yet accepted or rejected', ' pending'))
    : row('changes', 'Tracked changes', 'ok', 'None pending'));

  rows.push(input.openComments > 0
    ? row('comments', 'Comments', 'warn', `${input.openComments} open`)
    : row('comments', 'Comments', 'ok', 'None open'));
  return rows;
}
