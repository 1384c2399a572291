// An answer of the assistant as the panel, the clipboard, the Word file and the printout show it:
// segments under their headings, paragraphs regrouped from long text, and the citation handles
// the service writes into the text ("E:abc12345") turned into chips. One model feeds every form,
// so a copied answer reads as the shown one.
import type { ItemKind } from '../viewContext/itemKinds';

export type SegmentRole = 'answer' | 'supporting' | 'contradicting';

export interface AnswerCitation {
  kind: string;
  id: string;
  label: string;
  detail?: string | null;
}

export interface AnswerSegment {
  role: SegmentRole;
  text: string;
  citations: AnswerCitation[];
  inference: boolean;
  trust: { status: 'VERIFIED' | 'UNVERIFIED' | 'FAILED'; failures: Array<{ message: string }>; notes: string[]; derived: string[] };
}

export interface AnswerAction {
  type: string;
  agent?: string;
  task?: string;
  reason?: string;
  instruction?: string;
}

export interface AnswerSource {
  handle: string;
  label: string;
  kind: string;
  id: string;
}

export interface AssistantAnswer {
  segments: AnswerSegment[];
  missing: string | null;
  followUps: string[];
  actions: AnswerAction[];
  sources: AnswerSource[];
  conversationId: string | null;
}

export interface Chip {
  label: string;
  kind: string;
  id: string | null;
  detail: string | null;
}

export type Piece = { text: string } | { chip: Chip };

export interface AnswerBlock {
  heading: string | null;
  paragraphs: Piece[][];
  /** Citations of the segment that the text does not place: shown after its last paragraph. */
  trailing: Chip[];
  segment: AnswerSegment;
}

export const CLOSING_LINE = 'AI answer — needs review';
export const NOT_IN_RECORD = 'Not in the record';
export const UNRESOLVED_TIP = 'Source not in this answer’s list';

const HEADINGS: Record<SegmentRole, string> = {
  answer: 'Answer',
  supporting: 'What supports it',
  contradicting: 'What cuts against it',
};

const SOURCE_KINDS = new Set([
  'EVIDENCE', 'PLEADING', 'TRANSACTION', 'FACT', 'PERSON', 'EVENT', 'DAMAGE', 'ELEMENT', 'COUNT',
  'CONTRADICTION', 'CHARGE', 'SUPPRESSION', 'MARITAL_ITEM', 'DEAL_ISSUE', 'CLOSING_ITEM',
]);

const CHIP_ITEMS: Readonly<Record<string, ItemKind>> = {
  EVIDENCE: 'evidence',
  FACT: 'fact',
  PERSON: 'witness',
  COUNT: 'count',
  CONTRADICTION: 'contradiction',
  TRANSACTION: 'transaction',
  DAMAGE: 'damage',
  PLEADING: 'pleading',
};

/** The item a chip opens, or null for an inert one. */
export function chipItem(chip: Chip): ItemKind | null {
  return chip.id === null ? null : (CHIP_ITEMS[chip.kind] ?? null);
}

export function headingOf(role: SegmentRole): string {
  return HEADINGS[role] ?? HEADINGS.answer;
}

// ——— Handles ———

const HANDLE = '[A-Z]{1,2}:[a-z0-9]{8,40}';
const SEPARATOR = '\\s*(?:[;,]\\s*(?:and\\s+)?|\\s+and\\s+)\\s*';
const GROUP = `[(\\[]\\s*${HANDLE}(?:${SEPARATOR}${HANDLE})*\\s*[)\\]]`;
const HANDLES = new RegExp(`(${GROUP})|(?<![A-Za-z0-9:])(${HANDLE})(?![a-z0-9])`, 'g');
const ONE_HANDLE = new RegExp(HANDLE, 'g');

export function resolveHandle(handle: string, segment: AnswerSegment, answer: AssistantAnswer): Chip {
  const id = handle.slice(handle.indexOf(':') + 1);
  const own = segment.citations.find((citation) => citation.id === id);
  if (own) return { label: own.label, kind: own.kind, id: own.id, detail: own.detail ?? null };
  const source = answer.sources.find((candidate) => candidate.handle === handle || candidate.id === id);
  if (source) {
    return { label: source.label, kind: SOURCE_KINDS.has(source.kind) ? source.kind : 'EVIDENCE', id: source.id, detail: null };
  }
  for (const other of answer.segments) {
    const found = other.citations.find((citation) => citation.id === id);
    if (found) return { label: found.label, kind: found.kind, id: found.id, detail: found.detail ?? null };
  }
  return { label: 'source', kind: 'EVIDENCE', id: null, detail: UNRESOLVED_TIP };
}

/** The text with its handle groups and bare handles as chips in place. */
export function piecesOf(text: string, resolve: (handle: string) => Chip): Piece[] {
  const pieces: Piece[] = [];
  let at = 0;
  for (const match of text.matchAll(HANDLES)) {
    const start = match.index;
    if (start > at) pieces.push({ text: text.slice(at, start) });
    const handles = match[1] ? (match[1].match(ONE_HANDLE) ?? []) : [match[2]!];
    for (const handle of handles) pieces.push({ chip: resolve(handle) });
    at = start + match[0].length;
  }
  if (at < text.length) pieces.push({ text: text.slice(at) });
  return pieces;
}

/** The text without its handles, as a draft is shown. */
export function withoutHandles(text: string): string {
  return text.replace(HANDLES, '').replace(/[ \t]+([.,;:!?])/g, '$1').replace(/[ \t]{2,}/g, ' ');
}

// ——— Sentences and paragraphs ———

const ABBREVIATIONS = new Set(
  (
    'no nos v vs inc llc llp ltd co corp u.s u.s.c c.f.r f.r.c.p mr mrs ms dr st jr sr e.g i.e ex fed civ ' +
    'crim evid r p stat ann app supp cir cal colo ariz tex n.y para sec art cf id approx dept jan feb mar apr ' +
    'aug sept sep oct nov dec'
  ).split(' '),
);
const OPENING_QUOTES = new Set(['“', '‘']);
const CLOSING_MARKS = new Set(['”', '’', '"', "'", ')', ']']);
const STARTS_SENTENCE = /[A-Z“"‘'([]/;

function wordBefore(text: string, end: number): string {
  let start = end;
  while (start > 0 && !/\s/.test(text[start - 1]!)) start -= 1;
  return text.slice(start, end).replace(/^[“"‘'([]+/, '');
}

function pointEnds(text: string, at: number): boolean {
  const word = wordBefore(text, at);
  const lower = word.toLowerCase();
  if (ABBREVIATIONS.has(lower)) return false;
  if (/^\p{L}$/u.test(word)) return false;
  if (word.includes('¶')) return false;
  if (/^(?:\p{L}\.)+\p{L}$/u.test(word)) return false;
  return true;
}

/** Splits text into sentences, keeping each sentence's own closing marks. */
export function splitSentences(text: string): string[] {
  const sentences: string[] = [];
  let start = 0;
  let quoted = 0;
  let straight = false;
  for (let i = 0; i < text.length; i += 1) {
    const ch = text[i]!;
    if (OPENING_QUOTES.has(ch)) quoted += 1;
    else if (ch === '”' || ch === '’') quoted = Math.max(0, quoted - 1);
    else if (ch === '"') straight = !straight;
    if (ch !== '.' && ch !== '?' && ch !== '!') continue;
    let end = i + 1;
    let depth = quoted;
    let open: boolean = straight;
    while (end < text.length && CLOSING_MARKS.has(text[end]!)) {
      const mark = text[end]!;
      if (mark === '”' || mark === '’') depth = Math.max(0, depth - 1);
      else if (mark === '"') open = !open;
      end += 1;
    }
    if (depth > 0 || open) continue;
    if (end >= text.length || !/\s/.test(text[end]!)) continue;
    let next = end;
    while (next < text.length && /\s/.test(text[next]!)) next += 1;
    if (next >= text.length || !STARTS_SENTENCE.test(text[next]!)) continue;
    if (ch === '.' && !pointEnds(text, i)) continue;
    sentences.push(text.slice(start, end).trim());
    quoted = depth;
    straight = open;
    start = next;
    i = next - 1;
  }
  const rest = text.slice(start).trim();
  if (rest) sentences.push(rest);
  return sentences;
}

export const LONG_PARAGRAPH = 360;
const PAIR_LIMIT = 280;
const JOIN_LIMIT = 420;

/** The text's paragraphs: its lines, and a single long one regrouped by sentences. */
export function paragraphsOf(text: string): string[] {
  const lines = text.split(/\r?\n/).map((line) => line.trim()).filter((line) => line !== '');
  if (lines.length !== 1 || lines[0]!.length < LONG_PARAGRAPH) return lines;
  const groups: string[][] = [];
  let current: string[] = [];
  for (const sentence of splitSentences(lines[0]!)) {
    current.push(sentence);
    if (current.length >= 3 || (current.length === 2 && current.join(' ').length > PAIR_LIMIT)) {
      groups.push(current);
      current = [];
    }
  }
  if (current.length > 0) groups.push(current);
  const paragraphs = groups.map((group) => group.join(' '));
  const last = groups.at(-1);
  if (paragraphs.length > 1 && last && last.length === 1) {
    const joined = `${paragraphs.at(-2)!} ${paragraphs.at(-1)!}`;
    if (joined.length < JOIN_LIMIT) paragraphs.splice(-2, 2, joined);
  }
  return paragraphs;
}

// ——— The answer as blocks ———

export function showsHeadings(answer: AssistantAnswer): boolean {
  return answer.segments.length > 1 || answer.segments.some((segment) => segment.role !== 'answer');
}

export function answerBlocks(answer: AssistantAnswer): AnswerBlock[] {
  const headed = showsHeadings(answer);
  let previous: string | null = null;
  return answer.segments.map((segment) => {
    const heading = headingOf(segment.role);
    const shown = headed && heading !== previous ? heading : null;
    previous = heading;
    const placed = new Set<string>();
    const resolve = (handle: string) => {
      const chip = resolveHandle(handle, segment, answer);
      if (chip.id !== null) placed.add(chip.id);
      return chip;
    };
    const paragraphs = paragraphsOf(segment.text).map((paragraph) => piecesOf(paragraph, resolve));
    const trailing = segment.citations
      .filter((citation) => !placed.has(citation.id))
      .map((citation) => ({ label: citation.label, kind: citation.kind, id: citation.id, detail: citation.detail ?? null }));
    return { heading: shown, paragraphs, trailing, segment };
  });
}

export function piecesText(pieces: readonly Piece[]): string {
  return pieces.map((piece) => ('chip' in piece ? `[${piece.chip.label}]` : piece.text)).join('');
}

/** A block's paragraphs as plain lines, its trailing citations after the last one. */
export function blockParagraphs(block: AnswerBlock): string[] {
  const lines = block.paragraphs.map(piecesText);
  if (block.trailing.length > 0) {
    const chips = block.trailing.map((chip) => `[${chip.label}]`).join(' ');
    if (lines.length === 0) lines.push(chips);
    else lines[lines.length - 1] = `${lines.at(-1)!} ${chips}`;
  }
  return lines;
}

/** The answer as the clipboard gets it. */
export function answerPlainText(question: string, answer: AssistantAnswer): string {
  const parts: string[] = [question];
  for (const block of answerBlocks(answer)) {
    if (block.heading) parts.push(block.heading);
    parts.push(...blockParagraphs(block));
  }
  if (answer.missing) parts.push(NOT_IN_RECORD, answer.missing);
  parts.push(CLOSING_LINE);
  return parts.join('\n\n');
}

/** "Ask AI – <the question's first seven words>.docx", with the characters files refuse as spaces. */
export function wordFileName(question: string): string {
  const words = question.replace(/[\\/:*?"<>|]+/g, ' ').trim().split(/\s+/).filter(Boolean).slice(0, 7);
  return `Ask AI – ${words.length > 0 ? words.join(' ') : 'answer'}.docx`;
}
