// The reports the page builds without the service, from the sample case as it stands. Each
// builder reads the tables of the areas whose data it reports; a table that is not there (its
// area not loaded) reads as no records.
import { evidenceRows, sampleTable } from '../../shared/sample';
import { findReport } from './catalogue';
import type { Report, ReportCell, ReportTable } from './model';

// The fields the builders read, as the owning areas keep them.
interface Fact {
  code: string;
  statement: string;
  status: string;
  occurredAt: string | null;
  dateNote: string | null;
  elementIds: string[];
  paragraphs: string[];
  evidence: Array<{ evidenceId: string; code: string; relation: string }>;
  witnesses: Array<{ personId: string; name: string; relation: string }>;
  amount: string | null;
  currency: string | null;
}
interface Claims {
  counts: Array<{ number: number; title: string }>;
  elements: Array<{ id: string; countNumber: number; ordinal: number; title: string; status: string }>;
  paragraphs: Array<{ paragraph: string; text: string; elementIds: string[] }>;
  facts: Fact[];
}
interface Witness {
  id: string;
  fullName: string;
  role: string | null;
  organization: string | null;
  stance: string;
  disclosureStatus: string;
  email: string | null;
  phone: string | null;
  address: string | null;
  knowledge?: Array<{ subject: string }>;
  expected?: Array<{ subject: string; summary: string; source: string; status: string }>;
}
interface Gap {
  title: string;
  kind: string;
  severity: string;
  status: string;
  countNumber: number | null;
  suggestedAction: string | null;
}
interface ProductionSet {
  name: string;
  direction: string;
  recipient: string | null;
  producedAt?: string | null;
  batesBegin: string | null;
  batesEnd: string | null;
  items: Array<{ code: string; description: string; batesBegin: string | null; batesEnd: string | null; withheld: boolean }>;
  privilegeLog: Array<{ bates: string; code: string; date: string; author: string; recipients: string; privilege: string; description: string }>;
}

function table<T>(name: string): T | null {
  try {
    return sampleTable(name as never) as T;
  } catch {
    return null;
  }
}

const claims = () => table<Claims>('claims') ?? { counts: [], elements: [], paragraphs: [], facts: [] };
const witnesses = () => table<{ witnesses: Witness[] }>('people')?.witnesses ?? [];
const gaps = () => table<Gap[]>('gaps') ?? [];
const productions = () => table<ProductionSet[]>('productions') ?? [];

const day = (iso: string | null | undefined) => (iso ? iso.slice(0, 10) : null);
const words = (value: string) => value.charAt(0) + value.slice(1).toLowerCase().replaceAll('_', ' ');
const byCode = new Intl.Collator('en', { numeric: true });

function t(columns: string[], rows: ReportCell[][], caption?: string, note?: string): ReportTable {
  return { ...(caption ? { caption } : {}), columns, rows, ...(note ? { note } : {}) };
}

const PRIVILEGE_LABELS: Record<string, string> = {
  ATTORNEY_CLIENT: 'Attorney–client',
  WORK_PRODUCT: 'Work product',
  ATTORNEY_WORK_PRODUCT: 'Work product',
  ATTORNEY_CLIENT_AND_WORK_PRODUCT: 'Attorney–client; work product',
  COMMON_INTEREST: 'Common interest',
  POTENTIALLY_PRIVILEGED: 'Potentially privileged',
  ATTORNEY_REVIEW_REQUIRED: 'Attorney review required',
  NON_PRIVILEGED: 'Not privileged',
};

const range = (begin: string | null, end: string | null) => (!begin ? null : !end || end === begin ? begin : `${begin}–${end}`);

const BUILDERS: Record<string, () => ReportTable[]> = {
  'disclosure-people': () => [
    t(
      ['Name', 'Role', 'Contact', 'Subjects of information'],
      witnesses()
        .filter((w) => w.stance !== 'EXCLUDED')
        .map((w) => [
          w.fullName,
          [w.role, w.organization].filter(Boolean).join(', ') || null,
          [w.address, w.phone, w.email].filter(Boolean).join('; ') || null,
          (w.knowledge ?? []).map((k) => k.subject).join('; ') || null,
        ]),
      'Individuals likely to have discoverable information',
    ),
  ],
  'disclosure-documents': () => [
    t(
      ['Code', 'Title', 'Type', 'Custodian', 'Bates'],
      evidenceRows()
        .filter((row) => row.privilege === 'NON_PRIVILEGED')
        .map((row) => [row.code, row.title, row.evidenceType, row.custodian, range(row.batesBegin, row.batesEnd)]),
      'Documents the party may use to support its claims',
    ),
  ],
  'damages-computation': () => {
    const facts = claims().facts.filter((fact) => fact.amount !== null);
    const total = facts.reduce((sum, fact) => sum + Number(fact.amount ?? 0), 0);
    return [
      t(
        ['Fact', 'Statement', 'Amount', 'Currency', 'Evidence'],
        facts.map((fact) => [fact.code, fact.statement, Number(fact.amount), fact.currency, fact.evidence.map((e) => e.code).join(', ') || null]),
        'Computation of each category of damages',
        facts.length > 0 ? `Total claimed: ${total.toFixed(2)}` : undefined,
      ),
    ];
  },
  'witness-directory': () => [
    t(
      ['Name', 'Role', 'Organization', 'Stance', 'Disclosure', 'Email', 'Telephone', 'Address'],
      witnesses().map((w) => [w.fullName, w.role, w.organization, words(w.stance), words(w.disclosureStatus), w.email, w.phone, w.address]),
    ),
  ],
  'expected-testimony': () =>
    witnesses()
      .filter((w) => (w.expected ?? []).length > 0)
      .map((w) =>
        t(
          ['Subject', 'Expected testimony', 'Source', 'Status'],
          (w.expected ?? []).map((e) => [e.subject, e.summary, e.source, words(e.status)]),
          w.fullName,
        ),
      ),
  'count-evidence': () => {
    const data = claims();
    return [...data.counts]
      .sort((a, b) => a.number - b.number)
      .map((count) => {
        const elements = data.elements.filter((element) => element.countNumber === count.number).sort((a, b) => a.ordinal - b.ordinal);
        return t(
          ['Element', 'Status', 'Facts', 'Evidence', 'Witnesses'],
          elements.map((element) => {
            const facts = data.facts.filter((fact) => fact.elementIds.includes(element.id));
            return [
              element.title,
              words(element.status),
              facts.map((fact) => fact.code).join(', ') || null,
              [...new Set(facts.flatMap((fact) => fact.evidence.map((e) => e.code)))].join(', ') || null,
              [...new Set(facts.flatMap((fact) => fact.witnesses.map((w) => w.name)))].join(', ') || null,
            ];
          }),
          `Count ${count.number}: ${count.title}`,
        );
      });
  },
  'pleading-to-proof': () => {
    const data = claims();
    const elementTitle = new Map(data.elements.map((element) => [element.id, `Count ${element.countNumber} · ${element.title}`]));
    return [
      t(
        ['¶', 'Allegation', 'Elements', 'Facts', 'Evidence'],
        data.paragraphs.map((paragraph) => {
          const facts = data.facts.filter((fact) => fact.paragraphs.includes(paragraph.paragraph));
          return [
            paragraph.paragraph,
            paragraph.text,
            paragraph.elementIds.map((id) => elementTitle.get(id) ?? id).join('; ') || null,
            facts.map((fact) => fact.code).join(', ') || null,
            [...new Set(facts.flatMap((fact) => fact.evidence.map((e) => e.code)))].join(', ') || null,
          ];
        }),
        'Complaint',
      ),
    ];
  },
  'missing-evidence': () => {
    const open = gaps().filter((gap) => gap.status === 'OPEN' || gap.status === 'IN_PROGRESS');
    return [
      t(
        ['Gap', 'Kind', 'Severity', 'Count', 'Suggested action'],
        open.map((gap) => [gap.title, words(gap.kind), words(gap.severity), gap.countNumber, gap.suggestedAction]),
        'Open gaps in the proof',
      ),
      t(
        ['Fact', 'Statement', 'Status'],
        claims()
          .facts.filter((fact) => fact.evidence.length === 0)
          .map((fact) => [fact.code, fact.statement, words(fact.status)]),
        'Facts with no evidence linked',
      ),
    ];
  },
  transactions: () => [
    t(
      ['Date', 'Fact', 'Description', 'Amount', 'Currency', 'Evidence'],
      claims()
        .facts.filter((fact) => fact.amount !== null)
        .sort((a, b) => (a.occurredAt ?? '').localeCompare(b.occurredAt ?? ''))
        .map((fact) => [day(fact.occurredAt), fact.code, fact.statement, Number(fact.amount), fact.currency, fact.evidence.map((e) => e.code).join(', ') || null]),
      'Payments and amounts in the record',
    ),
  ],
  chronology: () => [
    t(
      ['Date', 'Fact', 'Event', 'Status', 'Sources'],
      claims()
        .facts.filter((fact) => fact.occurredAt !== null)
        .sort((a, b) => (a.occurredAt ?? '').localeCompare(b.occurredAt ?? ''))
        .map((fact) => [day(fact.occurredAt), fact.code, fact.statement, words(fact.status), fact.evidence.map((e) => e.code).join(', ') || null]),
    ),
  ],
  'collection-status': () => {
    const rows = evidenceRows();
    const custodians = [...new Set(rows.map((row) => row.custodian ?? 'No custodian'))].sort();
    return [
      t(
        ['Custodian', 'Documents', 'Reviewed', 'Produced', 'Withheld'],
        custodians.map((custodian) => {
          const held = rows.filter((row) => (row.custodian ?? 'No custodian') === custodian);
          const status = (...values: string[]) => held.filter((row) => values.includes(row.productionStatus)).length;
          return [custodian, held.length, held.length - status('COLLECTED', 'INGESTED'), status('PRODUCED'), status('WITHHELD', 'LOGGED')];
        }),
        'By custodian',
      ),
    ];
  },
  'privilege-log': () =>
    productions()
      .filter((set) => set.direction === 'PRODUCED')
      .map((set) =>
        t(
          ['Bates', 'Date', 'Author', 'Recipients', 'Privilege', 'Description'],
          [...set.privilegeLog]
            .sort((a, b) => byCode.compare(a.bates, b.bates))
            .map((entry) => [entry.bates || null, entry.date || null, entry.author || null, entry.recipients || null, PRIVILEGE_LABELS[entry.privilege] ?? entry.privilege, entry.description]),
          set.name,
        ),
      ),
  'production-log': () => [
    t(
      ['Volume', 'Direction', 'To', 'Produced', 'Bates range', 'Documents', 'Withheld'],
      productions().map((set) => [
        set.name,
        set.direction === 'PRODUCED' ? 'Produced' : 'Received',
        set.recipient,
        day(set.producedAt) ?? 'Open',
        range(set.batesBegin, set.batesEnd) ?? 'Not stamped',
        set.items.length,
        set.items.filter((item) => item.withheld).length,
      ]),
    ),
  ],
};

/** The slugs the page can build. */
export const BUILT_SLUGS: readonly string[] = Object.keys(BUILDERS);

/** The report as the page builds it; null for a report it cannot build. */
export function buildReport(slug: string): Report | null {
  const entry = findReport(slug);
  const build = BUILDERS[slug];
  if (!entry || !build) return null;
  return {
    slug,
    title: entry.title,
    blurb: '',
    capability: entry.capability,
    workProduct: entry.workProduct,
    tables: build(),
  };
}
