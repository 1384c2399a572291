// The discovery areas' own records (what the views show, whichever backend answered) and the
// labels and tones of the values only these records hold.
import type { Admission, Direction, GapKind, PleadingKind, RequestKind, RequestStatus, ResponseKind, ServiceMethod, Severity, WorkStatus } from '../../service/contract';
import type { Labelled } from '../../service/contract/labels';

export interface ListOf<T> {
  items: T[];
  total: number;
}

export interface Ref {
  id: string;
  label: string;
}

// ——— Gaps ———

export interface GapView {
  id: string;
  kind: GapKind;
  title: string;
  description: string;
  suggestedAction: string | null;
  severity: Severity;
  status: WorkStatus;
  aiGenerated: boolean;
  count: Ref | null;
  element: (Ref & { countNumber: number | null }) | null;
  fact: Ref | null;
  person: Ref | null;
  paragraph: { pleadingId: string; label: string } | null;
  evidence: string[];
  assignee: string | null;
  createdAt: string;
  /** What is stored, so that an edit can leave an unchanged count or fact alone. */
  countNumber: number | null;
  factId: string | null;
}

export const isOpen = (gap: Pick<GapView, 'status'>): boolean => gap.status === 'OPEN' || gap.status === 'IN_PROGRESS';

// ——— Request sets ———

export interface SetView {
  id: string;
  direction: Direction;
  kind: RequestKind;
  title: string;
  otherParty: string | null;
  servedAt: string | null;
  servedBy: ServiceMethod | null;
  dueAt: string | null;
  respondedAt: string | null;
  status: RequestStatus;
  itemCount: number;
  answeredCount: number;
  objectedCount: number;
  production: Ref | null;
}

export interface RequestView {
  id: string;
  number: number;
  text: string;
  objections: string | null;
  response: string | null;
  admission: Admission | null;
}

export interface SetDetailView extends SetView {
  notes: string | null;
  items: RequestView[];
}

// ——— Disclosures ———

export type InsuranceStatus = 'LOCATED' | 'NONE' | 'NOT_LOCATED' | 'ATTORNEY_REVIEWING';

export const INSURANCE_STATUSES: Record<InsuranceStatus, Labelled> = {
  LOCATED: { label: 'Located', tone: 'green' },
  NONE: { label: 'None', tone: 'slate' },
  NOT_LOCATED: { label: 'Not located', tone: 'amber' },
  ATTORNEY_REVIEWING: { label: 'Attorney review', tone: 'violet' },
};

export interface DisclosureView {
  id: string;
  title: string;
  party: string | null;
  direction: Direction;
  rule: string;
  servedAt: string | null;
  draft: boolean;
  supplement: number;
  people: number;
  documents: number;
  insurance: number;
  damagesTotal: number | null;
}

export interface DisclosedPerson {
  id: string;
  name: string;
  role: string | null;
  contact: string | null;
  subjects: string;
  witnessId: string | null;
}

export interface DisclosedDocument {
  id: string;
  description: string;
  category: string | null;
  custodian: string | null;
  range: string | null;
  evidence: string[];
  count: number | null;
}

export interface DisclosedDamage {
  id: string;
  category: string;
  amount: number | null;
  computation: string;
  evidence: string | null;
}

export interface DisclosedInsurance {
  id: string;
  description: string;
  party: string | null;
  status: InsuranceStatus;
}

export interface DisclosureDetailView extends DisclosureView {
  peopleList: DisclosedPerson[];
  documentList: DisclosedDocument[];
  damages: DisclosedDamage[];
  insuranceList: DisclosedInsurance[];
}

export function disclosureKind(disclosure: Pick<DisclosureView, 'draft' | 'supplement'>): string {
  if (disclosure.draft) return 'Draft';
  return disclosure.supplement > 0 ? `Supplement ${disclosure.supplement}` : 'Initial';
}

// ——— Pleadings ———

export type ParagraphType = 'ALLEGATION' | 'INCORPORATION' | 'RESPONSE' | 'DEFENSE' | 'PRAYER';

export const PARAGRAPH_TYPES: Record<ParagraphType, Labelled> = {
  ALLEGATION: { label: 'Allegation', tone: 'slate' },
  INCORPORATION: { label: 'Incorporation', tone: 'slate' },
  RESPONSE: { label: 'Response', tone: 'brand' },
  DEFENSE: { label: 'Defense', tone: 'violet' },
  PRAYER: { label: 'Prayer', tone: 'slate' },
};

export interface PleadingView {
  id: string;
  title: string;
  kind: PleadingKind;
  filedAt: string | null;
  filedBy: string | null;
  court: string | null;
  docketNo: string | null;
  paragraphs: number;
  respondsTo: Ref | null;
  evidenceId: string | null;
}

export interface ParagraphResponseView {
  kind: ResponseKind;
  pleading: Ref;
  number: string | null;
  text: string | null;
  note: string | null;
  confirmed: boolean;
}

export interface ParagraphView {
  id: string;
  number: string;
  ordinal: number;
  page: number | null;
  heading: string | null;
  type: ParagraphType | null;
  text: string;
  counts: Ref[];
  facts: Ref[];
  response: ParagraphResponseView | null;
  answers: { pleading: Ref; number: string } | null;
}

export interface PleadingDetailView extends PleadingView {
  paragraphList: ParagraphView[];
}

export interface MatrixRowView {
  id: string;
  number: string;
  text: string;
  heading: string | null;
  counts: Ref[];
  facts: Ref[];
  witnesses: Ref[];
  response: ResponseKind | null;
  answeredAt: string | null;
  /** The recorded response's note and whether counsel confirmed it, for undo. */
  note: string | null;
  confirmed: boolean;
}

export interface MatrixView {
  complaint: Ref | null;
  answer: Ref | null;
  rows: MatrixRowView[];
}

export interface ResponseRowView {
  id: string;
  pleading: Ref;
  number: string | null;
  answers: { pleading: Ref; number: string };
  kind: ResponseKind;
  text: string | null;
  allegation: string;
}

/** The picker's counts: the number as text and "Count <number> · <title>". */
export type CountPick = Ref;

/** The digits of a label, as a number; null without any. */
export function digitsOf(label: string | null | undefined): number | null {
  const match = /\d+/.exec(label ?? '');
  return match ? Number(match[0]) : null;
}
