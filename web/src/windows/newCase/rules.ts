// The wizard's rules as plain functions: what may go on, what is sent, what the summary shows.
import type { CaptionReading, CaseCreateBody, FirmChoice, PracticeArea } from '../../service/contract';
import { countOf } from '../../shared/format/format';

export type StepId = 'pleading' | 'details' | 'side' | 'reading' | 'reveal';
export type Side = 'PLAINTIFF' | 'DEFENDANT';

export const STEPS: ReadonlyArray<{ id: StepId; label: string }> = [
  { id: 'pleading', label: 'Pleading' },
  { id: 'details', label: 'Details' },
  { id: 'side', label: 'Side' },
  { id: 'reading', label: 'Reading' },
  { id: 'reveal', label: 'Your Case' },
];

export const PRACTICE_AREA_LABELS: Readonly<Record<PracticeArea, string>> = {
  LITIGATION: 'Litigation',
  CRIMINAL_DEFENSE: 'Criminal Defense',
  FAMILY: 'Family',
  CORPORATE_TRANSACTIONS: 'Corporate Transactions',
  CORPORATE: 'Corporate',
  COMMERCIAL_CONTRACTS: 'Commercial Contracts',
  EMPLOYMENT: 'Employment',
  REAL_ESTATE: 'Real Estate',
  INTELLECTUAL_PROPERTY: 'Intellectual Property',
};

export const PLEADING_EXTENSIONS = ['pdf', 'docx', 'doc', 'txt', 'rtf', 'png', 'jpg', 'jpeg', 'tif', 'tiff', 'heic'];

export const NO_PARAGRAPHS = 'No numbered paragraphs found. Choose a complaint or petition.';
export const UNREADABLE = 'That file couldn’t be read.';
export const NEEDS_APP = 'Reading your own pleading needs the Quorvane app. Try the sample complaint.';
export const NEEDS_ACCOUNT = 'Reading your own pleading needs a Quorvane account. Try the sample complaint.';
export const NOT_OPENED = 'The case couldn’t be opened.';
export const NOT_SAVED = 'The pleading couldn’t be saved.';

// ---- Start ----

export type Start =
  | { kind: 'loading' }
  | { kind: 'unreachable' }
  | { kind: 'refused' }
  | { kind: 'ready'; firms: FirmChoice[]; select: boolean };

/** What the window opens on, from the firm list's state. */
export function startOf(firms: readonly FirmChoice[] | undefined, failed: boolean): Start {
  const open = (firms ?? []).filter((firm) => firm.canOpenCases);
  if (open.length > 0) return { kind: 'ready', firms: open, select: open.length > 1 };
  if (failed) return { kind: 'unreachable' };
  if (firms === undefined) return { kind: 'loading' };
  return { kind: 'refused' };
}

// ---- Caption ----

export interface CaptionFields {
  name: string;
  court: string;
  caseNumber: string;
  judge: string;
  plaintiffs: string;
  defendants: string;
  juryDemand: boolean;
}

export const EMPTY_FIELDS: CaptionFields = Object.freeze({
  name: '',
  court: '',
  caseNumber: '',
  judge: '',
  plaintiffs: '',
  defendants: '',
  juryDemand: false,
});

/** What the caption read tells about the pleading beyond its fields. */
export interface PleadingFacts {
  title: string | null;
  scanned: boolean;
  paragraphs: number;
  counts: number;
}

export type CaptionOutcome = { problem: string } | { fields: CaptionFields; facts: PleadingFacts };

/** A pleading with nothing numbered in it and no scan to read later is not one the wizard can use. */
export function captionOutcome(answer: CaptionReading): CaptionOutcome {
  if (answer.paragraphs <= 0 && answer.counts <= 0 && !answer.scanned) return { problem: NO_PARAGRAPHS };
  return {
    fields: { ...answer.fields },
    facts: { title: answer.title, scanned: answer.scanned, paragraphs: answer.paragraphs, counts: answer.counts },
  };
}

/** The chips on the pleading's card. */
export function detailChips(facts: PleadingFacts | null, reading: boolean, sample: boolean): string[] {
  const chips: string[] = [];
  if (reading) chips.push('Reading the caption');
  if (facts) {
    if (facts.title) chips.push(facts.title);
    if (facts.scanned) chips.push('Scan');
    else chips.push(countOf(facts.paragraphs, 'paragraph'));
    if (facts.counts > 0 && !facts.scanned) chips.push(facts.counts === 1 ? '1 count' : `${facts.counts} counts`);
  }
  if (sample) chips.push('Sample');
  return chips;
}

const blank = (text: string) => text.trim() === '';

export function canContinue(fields: CaptionFields, reading: boolean, problem: string | null): boolean {
  return !reading && problem === null && !blank(fields.name) && !blank(fields.plaintiffs) && !blank(fields.defendants);
}

export function pleadingRequest(fields: CaptionFields, side: Side): CaseCreateBody {
  return {
    from: 'pleading',
    name: fields.name.trim(),
    plaintiffs: fields.plaintiffs.trim(),
    defendants: fields.defendants.trim(),
    side,
    court: fields.court.trim(),
    caseNumber: fields.caseNumber.trim(),
    judge: fields.judge.trim(),
    juryDemand: fields.juryDemand,
  };
}

// ---- The plain form ----

export interface FormValues {
  practiceArea: PracticeArea;
  name: string;
  client: string;
  caption: string;
  court: string;
  caseNumber: string;
  prefix: string;
  filed: string;
}

export function practiceAreasOf(firm: FirmChoice): PracticeArea[] {
  return firm.practiceAreas.length > 0 ? [...firm.practiceAreas] : ['LITIGATION'];
}

export function emptyForm(firm: FirmChoice): FormValues {
  return { practiceArea: practiceAreasOf(firm)[0]!, name: '', client: '', caption: '', court: '', caseNumber: '', prefix: '', filed: '' };
}

/** The prefix a blank field stands for: the client's first word, 2 to 12 characters. */
export function derivedPrefix(client: string): string {
  const word = client
    .toUpperCase()
    .replace(/[^A-Z0-9 ]/g, '')
    .split(' ')
    .find((part) => part !== '');
  return (word ?? '').slice(0, 12).padEnd(2, 'X');
}

/** What the prefix field holds as it is typed. */
export const typedPrefix = (text: string): string => text.toUpperCase();

/** The prefix that is sent: the typed one, or the derived one when the field is blank. */
export function effectivePrefix(values: Pick<FormValues, 'prefix' | 'client'>): string {
  const typed = values.prefix.trim();
  return typed === '' ? derivedPrefix(values.client) : typed.toUpperCase();
}

export const prefixValid = (prefix: string): boolean => /^[A-Z0-9-]{2,12}$/.test(prefix);

export function canOpenForm(values: FormValues, running: boolean): boolean {
  return !running && !blank(values.name) && !blank(values.client) && prefixValid(effectivePrefix(values));
}

export function formRequest(values: FormValues): CaseCreateBody {
  const caption = values.caption.trim();
  const filed = values.filed.trim();
  return {
    from: 'form',
    practiceArea: values.practiceArea,
    name: values.name.trim(),
    ...(caption === '' ? {} : { caption }),
    newClient: values.client.trim(),
    evidencePrefix: effectivePrefix(values),
    court: values.court.trim(),
    caseNumber: values.caseNumber.trim(),
    ...(filed === '' ? {} : { filedAt: filed }),
  };
}

// ---- The summary ----

export interface LookClaim {
  number: number;
  title: string;
  against: string[];
  elements: Array<{ title: string; paragraphs: string[] }>;
}

export interface LookFinding {
  tone: 'red' | 'amber';
  where: string;
  title: string;
  detail: string;
}

export interface LookSum {
  amount: string;
  paragraph: string;
}

export interface Look {
  claims: LookClaim[];
  stats: { claims: number; elements: number; pleaded: number; people: number; dates: number; allegations: number; paragraphs: number };
  sought: LookSum | null;
  money: LookSum[];
  look: LookFinding[];
}

const asText = (value: unknown): string => (typeof value === 'string' ? value : typeof value === 'number' ? String(value) : '');
const asCount = (value: unknown): number => (typeof value === 'number' && Number.isFinite(value) ? value : 0);
const asList = (value: unknown): unknown[] => (Array.isArray(value) ? value : []);
const asRecord = (value: unknown): Record<string, unknown> =>
  typeof value === 'object' && value !== null ? (value as Record<string, unknown>) : {};

function sumOf(value: unknown): LookSum {
  const record = asRecord(value);
  return { amount: asText(record.amount), paragraph: asText(record.paragraph) };
}

/** The reading's summary as the reveal shows it; whatever the service left out reads as none. */
export function lookOf(value: unknown): Look {
  const record = asRecord(value);
  const stats = asRecord(record.stats);
  return {
    claims: asList(record.claims).map((entry, at) => {
      const claim = asRecord(entry);
      return {
        number: typeof claim.number === 'number' ? claim.number : at + 1,
        title: asText(claim.title),
        against: asList(claim.against).map(asText),
        elements: asList(claim.elements).map((element) => {
          const item = asRecord(element);
          return { title: asText(item.title), paragraphs: asList(item.paragraphs).map(asText) };
        }),
      };
    }),
    stats: {
      claims: asCount(stats.claims),
      elements: asCount(stats.elements),
      pleaded: asCount(stats.pleaded),
      people: asCount(stats.people),
      dates: asCount(stats.dates),
      allegations: asCount(stats.allegations),
      paragraphs: asCount(stats.paragraphs),
    },
    sought: record.sought == null ? null : sumOf(record.sought),
    money: asList(record.money).map(sumOf),
    look: asList(record.look).map((entry) => {
      const finding = asRecord(entry);
      return {
        tone: finding.tone === 'red' ? 'red' : 'amber',
        where: asText(finding.where),
        title: asText(finding.title),
        detail: asText(finding.detail),
      };
    }),
  };
}

export interface Figure {
  value: string;
  label: string;
}

/** The six figures at the top of the summary. */
export function figuresOf(look: Look): Figure[] {
  const { stats } = look;
  return [
    { value: String(stats.claims), label: stats.claims === 1 ? 'Claim' : 'Claims' },
    { value: String(stats.elements), label: 'Elements' },
    { value: String(stats.people), label: 'People and Companies' },
    { value: String(stats.dates), label: 'Dates' },
    { value: String(stats.allegations), label: 'Allegations' },
    look.sought
      ? { value: look.sought.amount, label: `Sought · ¶${look.sought.paragraph}` }
      : { value: String(stats.paragraphs), label: 'Paragraphs' },
  ];
}

/** Elements with at least one paragraph pleading them, of all the claim's elements. */
export function pleadedShare(claim: LookClaim): { pleaded: number; elements: number } {
  return { pleaded: claim.elements.filter((element) => element.paragraphs.length > 0).length, elements: claim.elements.length };
}

/** "<case number> · <court>", the parts present. */
export function whereLine(fields: Pick<CaptionFields, 'caseNumber' | 'court'>): string {
  return [fields.caseNumber.trim(), fields.court.trim()].filter((part) => part !== '').join(' · ');
}
