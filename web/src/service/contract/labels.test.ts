import { readdirSync, readFileSync } from 'node:fs';
import { join, relative } from 'node:path';
import { describe, expect, it } from 'vitest';

import {
  ADMISSIONS,
  AFFIDAVIT_STATUSES,
  ASSESSMENT_ORDER,
  ASSESSMENTS,
  BASES,
  CONTRADICTION_STATUSES,
  DISCLOSURE_STATUSES,
  FACT_STATUSES,
  COUNT_GAP_KINDS,
  GAP_KINDS,
  GAP_STATUSES,
  ISSUE_KINDS,
  methodLabel,
  PARTY_KINDS,
  PARTY_ROLES,
  PLEADING_KINDS,
  PRECISIONS,
  QUESTION_CATEGORIES,
  RELATION_WORDS,
  RELATIONS,
  RESPONSE_KINDS,
  SERVICE_METHODS,
  SET_KINDS,
  SET_STATUSES,
  SEVERITIES,
  SEVERITY_ORDER,
  severityRank,
  sourceLabel,
  STANCES,
  TESTIMONY_STATUSES,
  WITNESS_BASES,
  WORK_STATUS_ORDER,
  WORK_STATUSES,
  type Labelled,
  type Tone,
} from './labels';

// Each enumeration written out as the product's own tables give it: `VALUE "Label" tone`, one
// value after another, in the order forms offer them; "neutral" is the slate tone.
const TONE_WORDS: Record<string, Tone> = { neutral: 'slate', green: 'green', amber: 'amber', red: 'red', violet: 'violet', brand: 'brand' };

function entriesOf(written: string): Array<[string, { label: string; tone?: Tone }]> {
  return written.split('; ').map((entry) => {
    const match = /^([A-Z_]+) "([^"]+)"(?: ([a-z]+))?$/.exec(entry);
    if (!match) throw new Error(`Not a value: ${entry}`);
    const [, value, label, tone] = match;
    if (tone === undefined) return [value!, { label: label! }];
    const named = TONE_WORDS[tone];
    if (!named) throw new Error(`Not a tone: ${tone}`);
    return [value!, { label: label!, tone: named }];
  });
}

const toned = (table: Readonly<Record<string, Labelled>>) => Object.entries(table).map(([value, { label, tone }]) => [value, { label, tone }]);
const worded = (table: Readonly<Record<string, string | { label: string }>>) =>
  Object.entries(table).map(([value, entry]) => [value, { label: typeof entry === 'string' ? entry : entry.label }]);

describe('the enumerations’ labels', () => {
  it.each<[string, Readonly<Record<string, Labelled>>, string]>([
    ['assessment', ASSESSMENTS, 'SUPPORTED "Supported" green; PARTIALLY_SUPPORTED "Partially supported" amber; EVIDENCE_NEEDED "Evidence needed" red; CONTRADICTED "Contradicted" violet; ATTORNEY_REVIEW "Attorney review" brand'],
    ['fact status', FACT_STATUSES, 'ALLEGED "Alleged" neutral; CORROBORATED "Corroborated" green; DISPUTED "Disputed" amber; ADMITTED "Admitted" green; UNRESOLVED "Unresolved" violet'],
    ['severity', SEVERITIES, 'LOW "Low" neutral; MEDIUM "Medium" amber; HIGH "High" red; CRITICAL "Critical" red'],
    ['issue and gap status', WORK_STATUSES, 'OPEN "Open" amber; IN_PROGRESS "In progress" brand; RESOLVED "Resolved" green; WONT_FIX "Won’t fix" neutral'],
    ['gap status (the gaps list)', GAP_STATUSES, 'OPEN "Open" brand; IN_PROGRESS "In progress" violet; RESOLVED "Resolved" green; WONT_FIX "Won’t fix" neutral'],
    ['contradiction status', CONTRADICTION_STATUSES, 'OPEN "Open" amber; EXPLAINED "Explained" neutral; CONFIRMED "Confirmed" red; DISMISSED "Dismissed" neutral'],
    ['link relation', RELATIONS, 'SUPPORTS "Supports" green; CORROBORATES "Corroborates" green; CONTRADICTS "Contradicts" red; CONTEXT "Context" neutral'],
    ['stance', STANCES, 'CLIENT "Client" brand; FAVORABLE "Favorable" green; NEUTRAL "Neutral" neutral; ADVERSE "Adverse" red; EXPERT "Expert" violet'],
    ['disclosure status', DISCLOSURE_STATUSES, 'NOT_EVALUATED "Not evaluated" neutral; DISCOVERABLE_INFORMATION_ONLY "Discoverable information only" brand; POTENTIAL_TRIAL_WITNESS "Potential trial witness" violet; BOTH "Both" violet; EXCLUDED "Excluded" neutral'],
    ['knowledge basis (witness views)', WITNESS_BASES, 'DIRECT "Direct knowledge" green; DOCUMENT_SUPPORTED "Document-supported" brand; SECONDHAND "Secondhand" amber; INFERENCE "Inference" violet; UNKNOWN "Unknown" neutral'],
    ['expected testimony status', TESTIMONY_STATUSES, 'AI_DRAFT_UNCONFIRMED "Unconfirmed" neutral; WITNESS_CONFIRMED "Witness confirmed" brand; ATTORNEY_APPROVED "Attorney approved" green'],
    ['affidavit status', AFFIDAVIT_STATUSES, 'DRAFT "Draft" neutral; SUBMITTED "Awaiting attorney review" amber; UNDER_REVIEW "Under review" amber; RETURNED_FOR_REVISION "Returned" violet; ACCEPTED "Accepted · awaiting signature" brand; SIGNED "Signed" green'],
    ['set status', SET_STATUSES, 'DRAFT "Draft" neutral; PENDING "Awaiting response" brand; DUE "Response due" violet; ANSWERED "Answered" green; OBJECTIONS "Objections" red; OVERDUE "Overdue" amber'],
    ['admission answer', ADMISSIONS, 'ADMITTED "Admitted" green; DENIED "Denied" red; PARTIAL "Partial" violet; UNABLE "Unable to admit or deny" amber'],
    ['response kind', RESPONSE_KINDS, 'ADMITTED "Admit" green; DENIED "Deny" red; PARTIAL "Partial" violet; LACKS_KNOWLEDGE "Lack knowledge" amber; NO_RESPONSE_REQUIRED "No response required" neutral; UNCLEAR "Unclear" neutral'],
  ])('%s: each value in order, with its label and tone', (_, table, written) => {
    expect(toned(table)).toEqual(entriesOf(written));
  });

  it.each<[string, Readonly<Record<string, string | { label: string }>>, string]>([
    ['knowledge basis', BASES, 'DIRECT "Direct knowledge"; DOCUMENT_SUPPORTED "From documents"; SECONDHAND "Secondhand"; INFERENCE "Inference"; UNKNOWN "Unknown"'],
    ['issue kind', ISSUE_KINDS, 'POSSIBLE_PLEADING_ISSUE "Pleading"; PRIVILEGE "Privilege"; PERSONAL_DATA "Personal data"; MEDICAL "Medical"; AUTHENTICATION "Authentication"; IDENTITY "Identity"; DAMAGES "Damages"; PRODUCTION "Production"; OTHER "Other"'],
    ['gap kind (the gaps list)', GAP_KINDS, 'MISSING_EVIDENCE "Missing evidence"; MISSING_WITNESS_CONFIRMATION "Witness not confirmed"; MISSING_CONTACT_INFORMATION "Missing contact"; UNSUPPORTED_ALLEGATION "Unsupported allegation"; UNAUTHENTICATED_EVIDENCE "Not authenticated"; MISSING_REFERENCED_DOCUMENT "Missing referenced document"; UNDOCUMENTED_DAMAGES "Undocumented damages"; IDENTITY_UNRESOLVED "Identity unresolved"; MISSING_TRANSACTION_LINK "Missing transaction link"; CONTRADICTION "Contradiction"; OTHER "Other"'],
    ['gap kind (a count\'s gaps)', COUNT_GAP_KINDS, 'MISSING_EVIDENCE "Missing evidence"; MISSING_WITNESS_CONFIRMATION "Witness needed"; MISSING_CONTACT_INFORMATION "Contact missing"; UNSUPPORTED_ALLEGATION "Unsupported allegation"; UNAUTHENTICATED_EVIDENCE "Unauthenticated"; MISSING_REFERENCED_DOCUMENT "Missing document"; UNDOCUMENTED_DAMAGES "Undocumented damages"; IDENTITY_UNRESOLVED "Identity"; MISSING_TRANSACTION_LINK "Transaction link"; CONTRADICTION "Contradiction"; OTHER "Other"'],
    ['link relation in words', RELATION_WORDS, 'SUPPORTS "Supports"; CORROBORATES "Corroborates"; CONTRADICTS "Contradicts"; CONTEXT "Context"'],
    ['question category', QUESTION_CATEGORIES, 'BACKGROUND "Background"; FOUNDATION "Foundation"; CHRONOLOGY "Chronology"; PERSONAL_KNOWLEDGE "Personal knowledge"; TRANSACTIONS "Transactions"; COMMUNICATIONS "Communications"; AUTHENTICATION "Authentication"; REPRESENTATIONS "Representations"; RELIANCE "Reliance"; DAMAGES "Damages"; CONTRADICTIONS "Contradictions"; FOLLOW_UP "Follow-up"; CROSS_EXAMINATION "Cross-examination"'],
    ['party role', PARTY_ROLES, 'PLAINTIFF "Plaintiff"; DEFENDANT "Defendant"; COUNTERCLAIMANT "Counterclaimant"; COUNTERDEFENDANT "Counterdefendant"; THIRD_PARTY_PLAINTIFF "Third-party plaintiff"; THIRD_PARTY_DEFENDANT "Third-party defendant"; NOMINAL "Nominal party"; NON_PARTY "Non-party"'],
    ['party kind', PARTY_KINDS, 'INDIVIDUAL "Individual"; ENTITY "Entity"'],
    ['date precision', PRECISIONS, 'EXACT "Exact"; DAY "Day"; MONTH "Month (approx.)"; YEAR "Year (approx.)"; UNKNOWN "Unknown"'],
    ['set kind', SET_KINDS, 'PRODUCTION "Production"; INTERROGATORIES "Interrogatories"; ADMISSION "Admission"'],
    ['service method', SERVICE_METHODS, 'EMAIL "Email"; MAIL "Mail"; HAND "Hand"; ELECTRONIC_FILING "E-filing"'],
    ['pleading kind', PLEADING_KINDS, 'COMPLAINT "Complaint"; ANSWER "Answer"; COUNTERCLAIM "Counterclaim"; THIRD_PARTY_COMPLAINT "Third-party complaint"; REPLY "Reply"; AMENDED_PLEADING "Amended pleading"; MOTION "Motion"; OTHER "Other"'],
  ])('%s: each value in order, with its label', (_, table, written) => {
    expect(worded(table)).toEqual(entriesOf(written));
  });

  it('names what one request of each kind of set is', () => {
    expect(Object.values(SET_KINDS).map((kind) => kind.noun)).toEqual(['Request for Production', 'Interrogatory', 'Request for Admission']);
  });

  it.each([
    ['PLEADING', 'Pleading'],
    ['ATTORNEY', 'Attorney'],
    ['AI_SUGGESTED', 'AI suggested'],
    ['IMPORTED', 'AI suggested'],
  ])('reads the element source %s as %s', (source, label) => {
    expect(sourceLabel(source)).toBe(label);
  });

  it('reads a set served without a recorded method as not recorded', () => {
    expect([methodLabel(null), methodLabel(undefined), methodLabel('ELECTRONIC_FILING')]).toEqual(['Not recorded', 'Not recorded', 'E-filing']);
  });

  it('offers the statuses and sorts the severities in their own orders', () => {
    expect(ASSESSMENT_ORDER).toEqual(['SUPPORTED', 'PARTIALLY_SUPPORTED', 'EVIDENCE_NEEDED', 'CONTRADICTED', 'ATTORNEY_REVIEW']);
    expect(WORK_STATUS_ORDER).toEqual(['OPEN', 'IN_PROGRESS', 'RESOLVED', 'WONT_FIX']);
    expect(SEVERITY_ORDER).toEqual(['CRITICAL', 'HIGH', 'MEDIUM', 'LOW']);
    expect((['LOW', 'CRITICAL', 'MEDIUM', 'HIGH'] as const).toSorted((a, b) => severityRank(a) - severityRank(b))).toEqual(SEVERITY_ORDER);
  });

  it('uses only tones the style sheet colours, as pills and as dots', () => {
    const sheet = readFileSync(join(import.meta.dirname, '..', '..', 'app', 'app.css'), 'utf8');
    const tables = [ASSESSMENTS, FACT_STATUSES, SEVERITIES, WORK_STATUSES, GAP_STATUSES, CONTRADICTION_STATUSES, RELATIONS, STANCES, DISCLOSURE_STATUSES, WITNESS_BASES, TESTIMONY_STATUSES, AFFIDAVIT_STATUSES, SET_STATUSES, ADMISSIONS, RESPONSE_KINDS];
    const tones = new Set(tables.flatMap((table) => Object.values<Labelled>(table).map((entry) => entry.tone)));
    for (const tone of tones) {
      expect(sheet).toContain(`.pill.${tone} {`);
      expect(sheet).toContain(`.dot.${tone} {`);
    }
  });
});

// A second table of an enumeration's words is how two areas came to show one value in two tones.
describe('the enumerations’ words and tones', () => {
  const SRC = join(import.meta.dirname, '..', '..');
  const HERE = join('service', 'contract', 'labels.ts');
  const sources = (dir: string): string[] =>
    readdirSync(dir, { withFileTypes: true }).flatMap((entry) => {
      const path = join(dir, entry.name);
      if (entry.isDirectory()) return sources(path);
      return /\.tsx?$/.test(entry.name) && !/\.test\.tsx?$/.test(entry.name) ? [path] : [];
    });
  const labelled = [...readFileSync(join(SRC, HERE), 'utf8').matchAll(/Record<([A-Z]\w+), /g)].map((match) => match[1]!);
  // A table over one of those values that gives each a label, or gives each a word; a table of
  // the verbs a write is announced with names what happened, not the value.
  const table = new RegExp(String.raw`const (\w+)\s*:\s*(?:Readonly<)?(?:Partial<)?Record<(${[...new Set(labelled)].join('|')}), *(Labelled|string|\{ *label)`, 'g');

  it('are held by the labels alone', () => {
    expect(labelled).toEqual(expect.arrayContaining(['FactStatus', 'ContradictionStatus', 'Stance', 'LinkRelation', 'KnowledgeBasis', 'Severity', 'GapKind', 'WorkStatus']));
    const copies = sources(SRC)
      .filter((path) => relative(SRC, path) !== HERE)
      .flatMap((path) => {
        const text = readFileSync(path, 'utf8');
        // Only the contract's enumerations, imported or written out again; a file's own type of the
        // same name (the composer's lower-case severities) is another enumeration.
        const fromContract = (type: string) =>
          [...text.matchAll(/import[^;]*?from '[./]*(?:service\/)?contract(?:\/\w+)?'/g)].some(([statement]) => new RegExp(`\\b${type}\\b`).test(statement));
        return [...text.matchAll(table)]
          .filter(([, name, type]) => !name!.endsWith('VERBS') && (fromContract(type!) || new RegExp(`type ${type} = '`).test(text)))
          .map(([, name, type]) => `${relative(SRC, path)}: ${name} (${type})`);
      });
    expect(copies).toEqual([]);
  });
});
