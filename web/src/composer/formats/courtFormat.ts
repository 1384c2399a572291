// The court format a composer document is laid out by. Lengths are in inches, type sizes in
// points, as the court rules give them.

export type CourtSystem = 'state' | 'federal' | 'general';
export type CourtLevel = 'trial' | 'appellate' | 'supreme' | 'general';
export type FormatStatus = 'verified' | 'unverified' | 'custom';
export type CaptionStyle = 'boxed' | 'stacked';
/** Every catalogue entry numbers pages at the bottom centre; the renderers also honour the others. */
export type PageNumbers = 'bottom-center' | 'bottom-right' | 'none' | (string & {});

export interface FormatSource {
  /** The rule citation the values come from. */
  rule: string | null;
  /** The address of the rule's published text. */
  url: string | null;
  /** The day the values were read against the rule, YYYY-MM-DD. */
  checked: string | null;
  /** How each value was derived. */
  notes: string | null;
}

export interface CourtFormat {
  key: string;
  label: string;
  system: CourtSystem;
  /** A key of the state table, or null; a federal appeals court carries the state of its seat. */
  state: string | null;
  level: CourtLevel;
  /** Lower-case phrases that name the court in a heading, fullest first. */
  match: string[];
  page: { widthIn: number; heightIn: number };
  margins: { topIn: number; rightIn: number; bottomIn: number; leftIn: number };
  font: { family: string; sizePt: number };
  bodySpacing: number;
  footnoteSizePt: number;
  lineNumbers: boolean;
  pleadingPaper: { linesPerPage: number } | null;
  pageNumbers: PageNumbers;
  caption: CaptionStyle;
  caseNumberLabel: string;
  /** The caption begins with the filing attorney's block. */
  filerBlock: boolean;
  /** Fixed court heading lines that stand in for the heading made from the case's court. */
  courtHeading: string[] | null;
  source: FormatSource;
  status: FormatStatus;
  firmId: string | null;
  sourceNote: string;
}

/** A catalogue entry as written: the builder fills the rest. */
export type CourtFormatEntry = Omit<CourtFormat, 'filerBlock' | 'courtHeading' | 'firmId' | 'sourceNote'> &
  Partial<Pick<CourtFormat, 'filerBlock' | 'courtHeading'>>;

export const FALLBACK_FORMAT_KEY = 'federal';

/** The format of a document whose format key is not in the list. */
export const FALLBACK_FORMAT: CourtFormat = {
  key: FALLBACK_FORMAT_KEY,
  label: 'Federal district court (general)',
  system: 'general',
  state: null,
  level: 'general',
  match: [],
  page: { widthIn: 8.5, heightIn: 11 },
  margins: { topIn: 1, rightIn: 1, bottomIn: 1, leftIn: 1 },
  font: { family: 'Times New Roman', sizePt: 12 },
  bodySpacing: 2,
  footnoteSizePt: 12,
  lineNumbers: false,
  pleadingPaper: null,
  pageNumbers: 'bottom-center',
  caption: 'boxed',
  caseNumberLabel: 'Case No.',
  filerBlock: false,
  courtHeading: null,
  source: { rule: null, url: null, checked: null, notes: null },
  status: 'unverified',
  firmId: null,
  sourceNote: "Common federal practice. Each court's local rules govern — confirm before filing.",
};

/** The note shown beside a format: where its values come from, and how far to trust them. */
export function formatNote(format: Pick<CourtFormat, 'status' | 'source'>): string {
  if (format.status === 'custom') {
    return "Set up by your firm. Confirm against the court's current rules before filing.";
  }
  const from = `From ${format.source.rule ?? 'Common practice'}`;
  const read = format.source.checked ? `, read ${format.source.checked}` : '';
  const caution =
    format.status === 'verified'
      ? 'Local rules are amended from time to time — confirm against the current version before filing.'
      : 'Not yet checked line by line against the rule — confirm before filing.';
  return `${from}${read}. ${caution}`;
}
