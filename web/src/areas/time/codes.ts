// The litigation code set of the Uniform Task-Based Management System: the phases' tasks, the
// activities and the expenses a firm bills a case under. A code the set does not hold (a firm's
// own, or one from another set) is shown as the code alone.

export interface BillingCode {
  code: string;
  name: string;
}

const codes = (entries: ReadonlyArray<readonly [string, string]>): readonly BillingCode[] =>
  Object.freeze(entries.map(([code, name]) => Object.freeze({ code, name })));

export const TASK_CODES = codes([
  ['L110', 'Fact investigation/development'],
  ['L120', 'Analysis/strategy'],
  ['L130', 'Experts/consultants'],
  ['L140', 'Document/file management'],
  ['L150', 'Budgeting'],
  ['L160', 'Settlement/non-binding ADR'],
  ['L190', 'Other case assessment, development and administration'],
  ['L210', 'Pleadings'],
  ['L220', 'Preliminary injunctions/provisional remedies'],
  ['L230', 'Court mandated conferences'],
  ['L240', 'Dispositive motions'],
  ['L250', 'Other written motions and submissions'],
  ['L310', 'Written discovery'],
  ['L320', 'Document production'],
  ['L330', 'Depositions'],
  ['L340', 'Expert discovery'],
  ['L350', 'Discovery motions'],
  ['L390', 'Other discovery'],
  ['L410', 'Fact witnesses'],
  ['L420', 'Expert witnesses'],
  ['L430', 'Written motions and submissions'],
  ['L440', 'Other trial preparation and support'],
  ['L450', 'Trial and hearing attendance'],
  ['L460', 'Post-trial motions and submissions'],
  ['L470', 'Enforcement'],
  ['L510', 'Appellate motions and submissions'],
  ['L520', 'Appellate briefs'],
  ['L530', 'Oral argument'],
]);

export const ACTIVITY_CODES = codes([
  ['A101', 'Plan and prepare for'],
  ['A102', 'Research'],
  ['A103', 'Draft/revise'],
  ['A104', 'Review/analyze'],
  ['A105', 'Communicate (in firm)'],
  ['A106', 'Communicate (with client)'],
  ['A107', 'Communicate (other outside counsel)'],
  ['A108', 'Communicate (other external)'],
  ['A109', 'Appear for/attend'],
  ['A110', 'Manage data/files'],
  ['A111', 'Other'],
]);

export const EXPENSE_CODES = codes([
  ['E101', 'Copying'],
  ['E102', 'Outside printing'],
  ['E103', 'Word processing'],
  ['E104', 'Facsimile'],
  ['E105', 'Telephone'],
  ['E106', 'Online research'],
  ['E107', 'Delivery services/messengers'],
  ['E108', 'Postage'],
  ['E109', 'Local travel'],
  ['E110', 'Out-of-town travel'],
  ['E111', 'Meals'],
  ['E112', 'Court fees'],
  ['E113', 'Subpoena fees'],
  ['E114', 'Witness fees'],
  ['E115', 'Deposition transcripts'],
  ['E116', 'Trial transcripts'],
  ['E117', 'Trial exhibits'],
  ['E118', 'Litigation support vendors'],
  ['E119', 'Experts'],
  ['E120', 'Private investigators'],
  ['E121', 'Arbitrators/mediators'],
  ['E122', 'Local counsel'],
  ['E123', 'Other professionals'],
  ['E124', 'Other'],
]);

const NAMES: ReadonlyMap<string, string> = new Map(
  [...TASK_CODES, ...ACTIVITY_CODES, ...EXPENSE_CODES].map((entry) => [entry.code, entry.name]),
);

export function codeName(code: string | null | undefined): string | null {
  return code ? (NAMES.get(code) ?? null) : null;
}

/** "<code> <name>", the code alone when the set does not hold it, null without a code. */
export function codeLabel(code: string | null | undefined): string | null {
  if (!code) return null;
  const name = NAMES.get(code);
  return name ? `${code} ${name}` : code;
}

/** The choices of a code field: "None", then every code of the list. */
export function codeOptions(list: readonly BillingCode[]): Array<{ value: string; label: string }> {
  return [{ value: '', label: 'None' }, ...list.map((entry) => ({ value: entry.code, label: `${entry.code} ${entry.name}` }))];
}
