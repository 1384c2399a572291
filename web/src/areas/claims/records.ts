// The claims areas' own records (what the views show, whichever backend answered) and the small
// rules of naming them. The sample answers in these shapes directly; the service's answers are
// mapped into them in data.ts.
import type {
  ContradictionStatus,
  ElementStatus,
  FactStatus,
  GapKind,
  IssueKind,
  KnowledgeBasis,
  LinkRelation,
  Severity,
  SourceKind,
  WorkStatus,
} from '../../service/contract';
import { romanNumeral } from '../../shared/format/format';

// ——— Numbering and paragraphs ———

export function countName(number: number, title: string): string {
  return `Count ${romanNumeral(number)} · ${title}`;
}

export function elementName(countNumber: number, ordinal: number): string {
  return `${romanNumeral(countNumber)}.${ordinal}`;
}

/** A fact's number: the digits of its code, 0 when it has none. */
export function factNumber(code: string | null | undefined): number {
  const digits = (code ?? '').replace(/\D/g, '');
  return digits === '' ? 0 : Number(digits);
}

/** The list without its sign: runs of three or more become "a–b", a run of two "a, b". */
export function paragraphList(paragraphs: readonly string[]): string {
  const parts: string[] = [];
  let run: number[] = [];
  const flush = () => {
    if (run.length >= 3) parts.push(`${run[0]}–${run[run.length - 1]}`);
    else parts.push(...run.map(String));
    run = [];
  };
  for (const raw of paragraphs) {
    const entry = raw.trim();
    if (entry === '') continue;
    if (/^\d+$/.test(entry)) {
      const n = Number(entry);
      if (run.length > 0 && n !== run[run.length - 1]! + 1) flush();
      run.push(n);
    } else {
      flush();
      parts.push(entry);
    }
  }
  flush();
  return parts.join(', ');
}

/** "¶ 7" for one paragraph, "¶¶ 12–14, 20, 21" for several, "" for none. */
export function paragraphText(paragraphs: readonly string[]): string {
  const entries = paragraphs.filter((entry) => entry.trim() !== '');
  if (entries.length === 0) return '';
  return `${entries.length === 1 ? '¶' : '¶¶'} ${paragraphList(entries)}`;
}

export interface Meter {
  filled: number;
  label: string;
}

/** Five segments, the first `level` filled; null when the level is absent. */
export function supportMeter(level: number | null | undefined): Meter | null {
  if (level === null || level === undefined || !Number.isFinite(level)) return null;
  const filled = Math.max(0, Math.min(5, Math.round(level)));
  return { filled, label: `Support ${filled} of 5` };
}

// ——— What an issue concerns ———

export type EntityType = 'MATTER' | 'FACT' | 'EVIDENCE' | 'PERSON' | 'PLEADING' | 'COUNT' | 'DAMAGE' | 'PRODUCTION' | 'REQUEST';

const ENTITY_TYPES: Record<string, EntityType> = {
  matter: 'MATTER',
  fact: 'FACT',
  evidence: 'EVIDENCE',
  person: 'PERSON',
  pleading: 'PLEADING',
  pleadingparagraph: 'PLEADING',
  count: 'COUNT',
  damage: 'DAMAGE',
  damageitem: 'DAMAGE',
  production: 'PRODUCTION',
  productionset: 'PRODUCTION',
  request: 'REQUEST',
  discoveryset: 'REQUEST',
  discoveryitem: 'REQUEST',
};

export function entityType(name: string | null | undefined): EntityType {
  const key = (name ?? '').replace(/[_\s]/g, '').toLowerCase();
  return ENTITY_TYPES[key] ?? 'MATTER';
}

/** "DiscoveryItem" → "Discovery item"; a plain "matter" has no label. */
export function readableType(name: string | null | undefined): string | null {
  const raw = (name ?? '').trim();
  if (raw === '' || raw.toLowerCase() === 'matter') return null;
  const words = raw
    .replace(/([a-z0-9])([A-Z])/g, '$1 $2')
    .split(/[_\s]+/)
    .filter(Boolean)
    .join(' ')
    .toLowerCase();
  return words.charAt(0).toUpperCase() + words.slice(1);
}

/** Where a "Concerning" link goes: an item, an area, or nowhere. */
export type Target = { item: 'evidence' | 'fact' | 'witness' | 'count' | 'contradiction'; id: string } | { area: string } | null;

export function concernTarget(type: EntityType, id: string | null): Target {
  switch (type) {
    case 'EVIDENCE':
      return id ? { item: 'evidence', id } : null;
    case 'FACT':
      return id ? { item: 'fact', id } : null;
    case 'PERSON':
      return id ? { item: 'witness', id } : null;
    case 'COUNT':
      return id ? { item: 'count', id } : null;
    case 'PRODUCTION':
      return { area: 'productions' };
    case 'REQUEST':
      return { area: 'requests' };
    case 'PLEADING':
      return { area: 'pleadings' };
    case 'DAMAGE':
      return { area: 'damages' };
    default:
      return null;
  }
}

/** What a source chip opens; other kinds are plain. */
export function sourceTarget(kind: SourceKind | string, id: string): Target {
  if (kind === 'EVIDENCE') return { item: 'evidence', id };
  if (kind === 'TESTIMONY' || kind === 'PERSON') return { item: 'witness', id };
  if (kind === 'FACT') return { item: 'fact', id };
  if (kind === 'CONTRADICTION') return { item: 'contradiction', id };
  return null;
}

// ——— The records ———

export interface CountView {
  id: string;
  number: number;
  title: string;
  claimText: string;
  assertedBy: string[];
  assertedAgainst: string[];
  paragraphs: string;
  alternativeTo: number | null;
  assessment: ElementStatus | null;
  elementCount: number;
  elementsSupported: number;
  allegationCount: number;
  factCount: number;
  evidenceCount: number;
  witnessCount: number;
  openGaps: number;
}

export interface ElementView {
  id: string;
  countNumber: number;
  countTitle: string;
  ordinal: number;
  title: string;
  statement: string;
  source: string;
  status: ElementStatus;
  supportLevel: number | null;
  allegationCount: number;
  factCount: number;
  evidenceCount: number;
  witnessCount: number;
  gapCount: number;
}

export interface ElementDetailView extends ElementView {
  attorneyAssessment: string | null;
  assessedBy: string | null;
  assessedAt: string | null;
  confirmedBy: string | null;
  confirmedAt: string | null;
  aiAnalysis: string | null;
  aiSuggestedStatus: ElementStatus | null;
  allegationIds: string[];
  factIds: string[];
  witnessIds: string[];
  gapIds: string[];
}

export interface AllegationView {
  id: string;
  pleading: string;
  filedAt: string | null;
  paragraph: string;
  text: string;
  elementIds: string[];
  factIds: string[];
}

export interface LinkedEvidenceView {
  id: string;
  code: string;
  relation: LinkRelation;
  linkId: string;
}

export interface LinkedWitnessView {
  id: string;
  name: string;
  basis: KnowledgeBasis;
  relation: LinkRelation;
  linkId: string;
}

export interface CountFactView {
  id: string;
  number: number;
  statement: string;
  status: FactStatus;
  elementIds: string[];
  evidence: LinkedEvidenceView[];
  witnesses: Array<{ id: string; name: string; basis: KnowledgeBasis; linkId: string }>;
}

export interface CountEvidenceView {
  id: string;
  code: string;
  title: string;
  date: string | null;
  relation: LinkRelation | null;
  elementIds: string[];
  factIds: string[];
}

export interface CountWitnessView {
  id: string;
  name: string;
  role: string | null;
  stance: string;
  basis: string;
  elementIds: string[];
  factIds: string[];
}

export interface GapView {
  id: string;
  title: string;
  severity: Severity;
  kind: GapKind;
  elementId: string | null;
  suggestedAction: string | null;
  aiGenerated: boolean;
  status: WorkStatus;
}

export interface CountDetailView extends CountView {
  theory: string | null;
  notes: string | null;
  elements: ElementDetailView[];
  allegations: AllegationView[];
  facts: CountFactView[];
  evidence: CountEvidenceView[];
  witnesses: CountWitnessView[];
  gaps: GapView[];
}

export interface FactView {
  id: string;
  number: number;
  statement: string;
  status: FactStatus;
  occurredAt: string | null;
  dateNote: string | null;
  counts: number[];
  elementIds: string[];
  paragraphs: string[];
  evidence: LinkedEvidenceView[];
  witnesses: LinkedWitnessView[];
  amount: string | null;
  currency: string | null;
}

export interface EvidenceLinkView {
  id: string;
  evidenceId: string;
  code: string;
  title: string;
  relation: LinkRelation;
  pinCite: string | null;
  note: string | null;
  confirmed: boolean;
  aiConfidence: number | null;
}

export interface FactDetailView extends FactView {
  version: string;
  attorneyNotes: string | null;
  entities: string[];
  createdAt: string;
  evidenceLinks: EvidenceLinkView[];
  allegations: Array<{ id: string; pleading: string; paragraph: string; text: string }>;
  elements: Array<{ id: string; countNumber: number; countTitle: string; ordinal: number; title: string }>;
  gaps: Array<{ id: string; title: string; severity: Severity }>;
  contradictions: Array<{ id: string; code: string }>;
  unlinkable?: boolean;
}

export interface IssueView {
  id: string;
  code: string | null;
  kind: IssueKind;
  entityType: EntityType;
  entityId: string | null;
  entityLabel: string | null;
  title: string;
  severity: Severity;
  status: WorkStatus;
  raisedBy: string;
  createdAt: string;
}

export interface IssueDetailView extends IssueView {
  note: string;
  resolution: string | null;
  resolvedBy: string | null;
  resolvedAt: string | null;
}

export interface SourceView {
  kind: string;
  id: string;
  label: string;
  detail: string | null;
}

export interface ContradictionView {
  id: string;
  code: string;
  statementA: string;
  statementB: string;
  severity: Severity;
  status: ContradictionStatus;
  people: Array<{ id: string; name: string }>;
  createdAt: string;
}

export interface ContradictionDetailView extends ContradictionView {
  sourcesA: SourceView[];
  sourcesB: SourceView[];
  whyConflict: string;
  innocentExplanation: string | null;
  attorneyNote: string | null;
  resolvedBy: string | null;
  resolvedAt: string | null;
  foundByAgent: boolean;
  facts: Array<{ id: string; number: number }>;
}

export interface PersonPick {
  id: string;
  fullName: string;
  role: string | null;
}

export interface ListOf<T> {
  items: T[];
  total: number;
}

/** An issue is named by its code, else its title. */
export function issueName(issue: { code: string | null; title: string }): string {
  return issue.code || issue.title;
}
