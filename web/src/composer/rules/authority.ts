// Case and statute citations in full, short and "Id." form, with reporters, pins,
// parentheticals and signals, and the choice of form along a document's citations.
import type { SequencedCitation } from '../content/links';
import type { AuthoritySnapshot, CiteForm, ReporterCitation } from '../content/document';

export type ResolvedForm = Exclude<CiteForm, 'auto'>;

/** The reporter type the Authority panel records: 1 for the federal reporters, else 3. */
export function reporterType(reporter: string): number {
  return /^(U\.\s?S\.|S\.\s?Ct\.|L\.\s?Ed|F\.|F\.\s?Supp|F\.\s?App)/.test(reporter.trim()) ? 1 : 3;
}

const TYPE_ORDER = [1, 3, 2, 8];

function typeRank(type: number): number {
  const index = TYPE_ORDER.indexOf(type);
  if (index !== -1) return index;
  if (type === 7) return TYPE_ORDER.length + 1;
  if (type === 6) return TYPE_ORDER.length + 2;
  return TYPE_ORDER.length;
}

function supremeRank(courtId: string | null, reporter: string): number {
  if (courtId !== 'scotus') return 3;
  const name = reporter.trim();
  if (name === 'U.S.') return 0;
  if (name === 'S. Ct.') return 1;
  if (name.startsWith('L. Ed')) return 2;
  return 3;
}

/** The reporters in the order a citation prefers them (the sort is stable). */
export function orderedReporters(snapshot: Pick<AuthoritySnapshot, 'courtId' | 'citations'>): ReporterCitation[] {
  return [...(snapshot.citations ?? [])].sort(
    (a, b) =>
      supremeRank(snapshot.courtId, a.reporter) - supremeRank(snapshot.courtId, b.reporter) ||
      typeRank(a.type) - typeRank(b.type),
  );
}

function digits(text: string): number | null {
  const only = text.replace(/\D/g, '');
  return only === '' ? null : Number(only);
}

/**
 * The reporter a pin cite belongs to: the first, in order, whose volume could hold that page
 * (from its first page to 400 pages on). A range is read as all its digits.
 */
export function reporterForPin(
  reporters: readonly ReporterCitation[],
  pin: string | null | undefined,
): { reporter: ReporterCitation | null; matched: boolean } {
  const first = reporters[0] ?? null;
  if (!pin) return { reporter: first, matched: true };
  const page = digits(pin);
  const found = reporters.find((reporter) => {
    const start = digits(reporter.page);
    return page !== null && start !== null && page >= start && page < start + 400;
  });
  return found ? { reporter: found, matched: true } : { reporter: first, matched: reporters.length === 0 };
}

export interface AuthorityOptions {
  form: ResolvedForm;
  pin?: string | null;
  parenthetical?: string | null;
  /** The drafter's own name for the case. */
  name?: string | null;
}

export interface FormattedAuthority {
  text: string;
  /** The characters to set in italics: the case name, or "Id.". */
  nameRange: [number, number] | null;
  /** What to check before filing. */
  missing: string[];
  reporter: ReporterCitation | null;
}

const MONTHS = ['Jan.', 'Feb.', 'Mar.', 'Apr.', 'May', 'June', 'July', 'Aug.', 'Sept.', 'Oct.', 'Nov.', 'Dec.'];

// The decision day is read at noon UTC, so no time zone moves it to the day before.
function decisionDate(value: string | null): Date | null {
  if (!value || !/^\d{4}-\d{2}-\d{2}/.test(value)) return null;
  const date = new Date(`${value.slice(0, 10)}T12:00:00Z`);
  return Number.isNaN(date.getTime()) ? null : date;
}

function parentheticalText(text: string | null | undefined): string {
  let inner = (text ?? '').trim();
  if (inner.startsWith('(') && inner.endsWith(')')) inner = inner.slice(1, -1).trim();
  return inner === '' ? '' : ` (${inner})`;
}

function caseName(snapshot: AuthoritySnapshot, given: string | null | undefined, short: boolean): string {
  const name = given?.trim();
  if (name) {
    if (!short) return name;
    const cut = name.split(/ v\.? /)[0]!;
    return cut.replace(/,\s*$/, '');
  }
  // A full citation names the case in full; only the later short ones may use its short title.
  return (short ? snapshot.shortTitle || snapshot.title : snapshot.title || snapshot.shortTitle) || '';
}

export function formatAuthority(snapshot: AuthoritySnapshot, options: AuthorityOptions): FormattedAuthority {
  const pin = options.pin?.trim() ?? '';
  const paren = parentheticalText(options.parenthetical);
  const missing: string[] = [];

  if (snapshot.code) {
    const { cite, short } = snapshot.code;
    let text: string;
    if (options.form === 'id') {
      text = `Id.${short.startsWith('§') ? ` ${short}${pin}` : pin ? ` ${pin}` : ''}`;
    } else {
      text = `${options.form === 'short' ? short : cite}${pin}`;
    }
    return { text: text + paren, nameRange: options.form === 'id' ? [0, 3] : null, missing, reporter: null };
  }

  if (options.form === 'id') {
    return { text: `Id.${pin ? ` at ${pin}` : ''}${paren}`, nameRange: [0, 3], missing, reporter: null };
  }

  const short = options.form === 'short';
  const name = caseName(snapshot, options.name, short);
  const reporters = orderedReporters(snapshot);
  const { reporter, matched } = reporterForPin(reporters, pin);
  if (!matched) missing.push('pin page does not match a reporter');
  const nameRange: [number, number] = [0, name.length];

  if (short) {
    if (!reporter) {
      missing.push('reporter');
      return { text: `${name}, slip op.${pin ? ` at ${pin}` : ''}${paren}`, nameRange, missing, reporter };
    }
    return { text: `${name}, ${reporter.volume} ${reporter.reporter}${pin ? ` at ${pin}` : ''}${paren}`, nameRange, missing, reporter };
  }

  const date = decisionDate(snapshot.decidedAt);
  if (!reporter) {
    missing.push('reporter');
    if (!snapshot.docketNumber) missing.push('docket number');
    if (!date) missing.push('date');
    const written = date ? `${MONTHS[date.getUTCMonth()]} ${date.getUTCDate()}, ${date.getUTCFullYear()}` : '[date]';
    const text = `${name}, No. ${snapshot.docketNumber || '[docket number]'}, slip op.${pin ? ` at ${pin}` : ''} (${snapshot.courtCitation || '[court]'} ${written})${paren}`;
    return { text, nameRange, missing, reporter };
  }

  let year = '[year]';
  if (date) year = String(date.getUTCFullYear());
  else missing.push('date');
  if (date && snapshot.dateApproximate) missing.push('exact date');
  let courtAndYear: string;
  if (snapshot.courtId === 'scotus' || reporter.reporter.trim() === 'U.S.' || reporter.type === 2) {
    courtAndYear = `(${year})`;
  } else {
    if (!snapshot.courtCitation) missing.push('court');
    courtAndYear = `(${snapshot.courtCitation || '[court]'} ${year})`;
  }
  const text = `${name}, ${reporter.volume} ${reporter.reporter} ${reporter.page}${pin ? `, ${pin}` : ''} ${courtAndYear}${paren}`;
  return { text, nameRange, missing, reporter };
}

export const SIGNALS = [
  'See', 'See also', 'Cf.', 'Compare', 'But see', 'But cf.', 'See generally', 'E.g.,', 'Accord',
] as const;

export interface SignalledAuthority {
  text: string;
  /** Ranges to set in italics, in order. */
  italics: [number, number][];
  missing: string[];
  reporter: ReporterCitation | null;
}

/** Puts a known signal in front of the citation; "Id." after a signal is written "id.". */
export function applySignal(formatted: FormattedAuthority, signal: string | null | undefined): SignalledAuthority {
  const known = SIGNALS.find((candidate) => candidate === signal?.trim());
  const { missing, reporter } = formatted;
  if (!known) {
    return { text: formatted.text, italics: formatted.nameRange ? [formatted.nameRange] : [], missing, reporter };
  }
  const body = formatted.text.startsWith('Id.') ? `id.${formatted.text.slice(3)}` : formatted.text;
  const shift = known.length + 1;
  const italics: [number, number][] = [[0, known.length]];
  if (formatted.nameRange) italics.push([formatted.nameRange[0] + shift, formatted.nameRange[1] + shift]);
  return { text: `${known} ${body}`, italics, missing, reporter };
}

function isResolvedForm(value: string | null): value is ResolvedForm {
  return value === 'full' || value === 'short' || value === 'id';
}

/**
 * The form of each authority citation along the document: the first citation of an authority
 * is full, later ones short, and one right after a citation of the same authority "Id.";
 * evidence cited in between breaks that run. A form the drafter set stays.
 */
export function citeForms(sequence: readonly SequencedCitation[]): Map<string, ResolvedForm> {
  const forms = new Map<string, ResolvedForm>();
  const seen = new Set<string>();
  let previous: string | null = null;
  for (const citation of sequence) {
    if (citation.authorityId === null && citation.fixed === null) {
      previous = null;
      continue;
    }
    const authority = citation.authorityId;
    let form: ResolvedForm;
    if (isResolvedForm(citation.fixed)) form = citation.fixed;
    else if (authority !== null && authority === previous) form = 'id';
    else if (authority !== null && seen.has(authority)) form = 'short';
    else form = 'full';
    if (citation.id) forms.set(citation.id, form);
    if (authority !== null) seen.add(authority);
    previous = authority;
  }
  return forms;
}
