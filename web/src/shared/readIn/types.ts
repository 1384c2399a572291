// The shapes of a reading: what the service streams, what the view shows, what can be added.

export interface Paragraph {
  n: string;
  text: string;
}

export interface Heading {
  number: number | string;
  title: string;
  first: string | number;
}

export interface Sum {
  amount: string;
  paragraph: string | number;
}

export interface Parsed {
  paragraphs: Paragraph[];
  headings: Heading[];
  money: Sum[];
}

export type Part =
  | { type: 'party'; name: string; role: string }
  | { type: 'count'; index: number; number: number | null; title: string }
  | { type: 'against'; index: number; against: string[] }
  | { type: 'element'; count: number; title: string; paragraphs: Array<string | number> }
  | { type: 'person'; fullName: string; role: string | null }
  | { type: 'fact'; statement: string; paragraphs: Array<string | number> }
  | { type: 'date'; title: string; iso: string | null; display: string; paragraphs: Array<string | number> };

export interface ViewElement {
  title: string;
  paragraphs: string[];
}

export interface ViewClaim {
  key: string;
  number: number;
  title: string;
  against: string[];
  elements: ViewElement[];
  /** Known only from a heading so far. */
  pending: boolean;
  /** The count's index in the reading; null for a heading's claim. */
  ai: number | null;
}

export interface CastMember {
  name: string;
  role: string;
  org: boolean;
  party: boolean;
}

export interface ViewDate {
  title: string;
  iso: string | null;
  display: string;
  paragraph: string | null;
}

export interface ViewSum {
  amount: string;
  paragraph: string;
}

export interface ReadingView {
  paragraphs: Paragraph[];
  focus: string | null;
  flash: string | null;
  claims: ViewClaim[];
  cast: CastMember[];
  dates: ViewDate[];
  money: ViewSum[];
  allegations: number;
  status: string;
  progress: number;
  latest: string | null;
}

export const EMPTY_VIEW: ReadingView = Object.freeze({
  paragraphs: [],
  focus: null,
  flash: null,
  claims: [],
  cast: [],
  dates: [],
  money: [],
  allegations: 0,
  status: 'Opening',
  progress: 0,
  latest: null,
}) as ReadingView;

export interface ProposalCount {
  number: number;
  title: string;
  against: string[];
  elements: Array<{ title: string; paragraphs: Array<string | number> }>;
}

export interface Proposal {
  parties: Array<{ name: string; role: string; kind: 'ENTITY' | 'INDIVIDUAL' }>;
  counts: ProposalCount[];
  people: Array<{ fullName: string; role: string | null }>;
  facts: Array<{ statement: string; paragraphs: Array<string | number> }>;
  dates: Array<{ title: string; iso: string | null; display: string; paragraphs: Array<string | number> }>;
}

/** The "done" event's data. */
export interface ReadingResult {
  ingestionId: string;
  proposal?: Proposal | null;
  referenced: unknown[];
  look?: unknown;
}

/** One event of a recorded reading, at its time in milliseconds from the start. */
export interface RecordedEvent {
  at: number;
  event: string;
  data: unknown;
}

/** The caption shown above a pleading. */
export interface Caption {
  court?: string;
  caseNumber?: string;
  plaintiffs?: string;
  defendants?: string;
  title?: string | null;
}
