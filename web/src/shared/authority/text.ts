// The authority area's wording: enumeration labels and tones, cut labels, citations without
// their parenthetical, marked excerpts and the page a passage begins on. No React here.
import type { AuthorityRelation, Visibility } from '../../service/contract';

export type Tone = 'green' | 'red' | 'amber' | 'violet' | 'neutral';

export const RELATIONS: ReadonlyArray<{ value: AuthorityRelation; label: string; tone: Tone }> = [
  { value: 'SUPPORTS', label: 'Supports', tone: 'green' },
  { value: 'PROVIDES_RULE', label: 'Provides the rule', tone: 'green' },
  { value: 'DEFINES_STANDARD', label: 'Defines the standard', tone: 'green' },
  { value: 'CONTRADICTS', label: 'Cuts against', tone: 'red' },
  { value: 'DISTINGUISHES', label: 'Distinguishable', tone: 'amber' },
  { value: 'BACKGROUND', label: 'Background', tone: 'neutral' },
  { value: 'OTHER', label: 'Other', tone: 'neutral' },
];

export function relationOf(value: string): { label: string; tone: Tone } {
  return RELATIONS.find((relation) => relation.value === value) ?? { label: 'Other', tone: 'neutral' };
}

export type LinkGroup = 'Supporting' | 'Contrary' | 'Background';

export function linkGroupOf(relation: string): LinkGroup {
  if (relation === 'SUPPORTS' || relation === 'PROVIDES_RULE' || relation === 'DEFINES_STANDARD') return 'Supporting';
  if (relation === 'CONTRADICTS' || relation === 'DISTINGUISHES') return 'Contrary';
  return 'Background';
}

/** The groups of a proposition's links in order; "Background" only when it holds any. */
export function linkGroups<L extends { relation: string }>(links: readonly L[]): Array<{ group: LinkGroup; links: L[] }> {
  const groups: Array<{ group: LinkGroup; links: L[] }> = [
    { group: 'Supporting', links: links.filter((link) => linkGroupOf(link.relation) === 'Supporting') },
    { group: 'Contrary', links: links.filter((link) => linkGroupOf(link.relation) === 'Contrary') },
    { group: 'Background', links: links.filter((link) => linkGroupOf(link.relation) === 'Background') },
  ];
  return groups[2]!.links.length > 0 ? groups : groups.slice(0, 2);
}

export const PROPOSITION_STANDING: Readonly<Record<string, { label: string; tone: Tone }>> = {
  NEEDS_AUTHORITY: { label: 'Needs authority', tone: 'amber' },
  SUPPORTED: { label: 'Supported', tone: 'green' },
  CONTESTED: { label: 'Contested', tone: 'red' },
};

export const WEIGHT_TONE: Readonly<Record<string, Tone>> = {
  controlling: 'green',
  potentially: 'violet',
  persuasive: 'neutral',
  outside: 'neutral',
  unknown: 'amber',
};

export function opinionKindLabel(kind: string): string {
  switch (kind) {
    case '020lead':
      return 'Majority opinion';
    case '025plurality':
      return 'Plurality opinion';
    case '030concurrence':
      return 'Concurrence';
    case '040dissent':
      return 'Dissent';
    default:
      return 'Opinion';
  }
}

export const VISIBILITY_LABELS: Readonly<Record<Visibility, string>> = {
  PRIVATE: 'Only me',
  TEAM: 'Case team',
  ATTORNEYS: 'Attorneys',
  CLIENT_SHARED: 'Shared with client',
};

/** TEAM, ATTORNEYS and PRIVATE; CLIENT_SHARED only for a folder that has it already. */
export function visibilityChoices(current?: Visibility | null): Visibility[] {
  const choices: Visibility[] = ['TEAM', 'ATTORNEYS', 'PRIVATE'];
  return current === 'CLIENT_SHARED' ? [...choices, 'CLIENT_SHARED'] : choices;
}

export const ITEM_KIND_LABELS: Readonly<Record<string, string>> = {
  AUTHORITY: 'Case',
  PASSAGE: 'Passage',
  NOTE: 'Note',
  QUERY: 'Search',
};

export const SAMPLE_PILL = 'Sample citation';
export const SAMPLE_TOOLTIP = 'Invented for the sample case';

/** At most `max` code points: the first max − 1 and "…" when longer. */
export function cutText(text: string, max: number): string {
  const points = Array.from(text);
  return points.length <= max ? text : points.slice(0, max - 1).join('') + '…';
}

/** A text as it goes into a notice's label. */
export const labelText = (text: string) => cutText(text, 40);
/** A decision's title as it goes into a link's label. */
export const linkTitle = (title: string) => cutText(title, 32);

/** At most `max` code points, nothing added (a field's limit). */
export function clip(text: string, max: number): string {
  const points = Array.from(text);
  return points.length <= max ? text : points.slice(0, max).join('');
}

/** The citation without its trailing parenthetical; "—" when there is none. */
export function citationText(citation: string | null | undefined): string {
  const trimmed = (citation ?? '').replace(/\s*\([^()]*\)\s*$/, '').trim();
  return trimmed === '' ? '—' : trimmed;
}

export interface TextPiece {
  text: string;
  marked: boolean;
}

/**
 * An excerpt's text split at its « » marks: the marked words and the rest. A « without its »
 * (or a » without its «) is shown as the character it is.
 */
export function excerptPieces(excerpt: string): TextPiece[] {
  const pieces: TextPiece[] = [];
  const push = (text: string, marked: boolean) => {
    if (text === '') return;
    const last = pieces.at(-1);
    if (last && last.marked === marked) last.text += text;
    else pieces.push({ text, marked });
  };
  let at = 0;
  while (at < excerpt.length) {
    const open = excerpt.indexOf('«', at);
    if (open < 0) break;
    const close = excerpt.indexOf('»', open + 1);
    if (close < 0) break;
    push(excerpt.slice(at, open), false);
    push(excerpt.slice(open + 1, close), true);
    at = close + 1;
  }
  push(excerpt.slice(at), false);
  return pieces;
}

/** A text split at every match of `find`, ignoring case; no find text, one plain piece. */
export function findPieces(text: string, find: string): TextPiece[] {
  const needle = find.trim().toLowerCase();
  if (needle === '') return text === '' ? [] : [{ text, marked: false }];
  const haystack = text.toLowerCase();
  const pieces: TextPiece[] = [];
  let at = 0;
  for (let hit = haystack.indexOf(needle); hit >= 0; hit = haystack.indexOf(needle, at)) {
    if (hit > at) pieces.push({ text: text.slice(at, hit), marked: false });
    pieces.push({ text: text.slice(hit, hit + needle.length), marked: true });
    at = hit + needle.length;
  }
  if (at < text.length) pieces.push({ text: text.slice(at), marked: false });
  return pieces;
}

export function countMatches(text: string, find: string): number {
  return findPieces(text, find).filter((piece) => piece.marked).length;
}

export interface Paragraph {
  t: string;
  /** [offset, page] of each page break inside the text. */
  p?: ReadonlyArray<readonly [number, string]>;
}

/**
 * The page a passage begins on: the last break at or before where its first 40 characters
 * begin in the paragraph; else the last break of the nearest earlier paragraph; else the
 * page of the decision's first citation.
 */
export function passagePage(
  paragraphs: readonly Paragraph[],
  index: number,
  selection: string,
  firstCitationPage: string | null,
  /** Where the selection begins in the paragraph's text, when the caller knows it. */
  offset?: number,
): string | null {
  const paragraph = paragraphs[index];
  if (paragraph) {
    const head = selection.slice(0, 40);
    const found = head === '' ? -1 : paragraph.t.indexOf(head);
    const start = offset ?? (found < 0 ? 0 : found);
    const before = (paragraph.p ?? []).filter(([offset]) => offset <= start);
    if (before.length > 0) return before.at(-1)![1];
  }
  for (let earlier = Math.min(index, paragraphs.length) - 1; earlier >= 0; earlier -= 1) {
    const breaks = paragraphs[earlier]!.p ?? [];
    if (breaks.length > 0) return breaks.at(-1)![1];
  }
  return firstCitationPage;
}

/** White space collapsed, at most 5,000 characters. */
export function passageText(selection: string): string {
  return clip(selection.replace(/\s+/g, ' ').trim(), 5000);
}

export function stateName(state: string | null | undefined): string | null {
  if (!state) return null;
  return state === 'CO' ? 'Colorado' : state;
}

export function yearOf(iso: string | null | undefined): number | null {
  if (!iso) return null;
  const year = Number(iso.slice(0, 4));
  return Number.isFinite(year) ? year : null;
}
