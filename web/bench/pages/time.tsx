// The Time area's report and CSV export over 50,000 entries, each against JSON.stringify of the
// same entries in the same page: work that touches every entry once, with no formatting.
import '../../src/app/app.css';
import { timeCsv } from '../../src/areas/time/exports';
import type { Expense, TimeEntry } from '../../src/areas/time/model';
import { timeReport } from '../../src/areas/time/report';
import { bench, exposeBenchmarks } from '../bench';
import './bench.css';

const COUNT = 50_000;
const PEOPLE = [
  ['u-dana', 'Dana Whitlock', 'LEAD_ATTORNEY'],
  ['u-marcus', 'Marcus Bell', 'PARALEGAL'],
  ['u-irene', 'Irene Castellano Ruiz', 'ATTORNEY'],
] as const;
const ACTIVITIES = ['A101', 'A103', 'A104', 'A106', 'A110', null] as const;
const STATUSES = ['DRAFT', 'APPROVED', 'EXPORTED'] as const;

const start = Date.UTC(2025, 0, 1, 9);
const ENTRIES: TimeEntry[] = Array.from({ length: COUNT }, (_, i) => {
  const [userId, userName, userRole] = PEOPLE[i % PEOPLE.length]!;
  const startedAt = start + Math.floor(i / 12) * 86_400_000 + (i % 12) * 1_800_000;
  const minutes = 6 * (1 + (i % 20));
  return {
    id: `te-${i}`,
    unsaved: false,
    userId,
    userName,
    userRole,
    day: new Date(startedAt).toISOString().slice(0, 10),
    startedAt: new Date(startedAt).toISOString(),
    endedAt: new Date(startedAt + minutes * 60_000).toISOString(),
    minutes,
    narrative: i % 17 === 0 ? `Call with "client", re: item ${i}\nfollow-up` : `Review production set ${i} for privilege`,
    source: i % 3 === 0 ? 'AUTOMATIC' : 'MANUAL',
    status: STATUSES[i % 3]!,
    billable: i % 9 !== 0,
    rateCents: i % 50 === 0 ? null : 18_500 + (i % 3) * 13_250,
    taskCode: i % 4 === 0 ? 'L310' : null,
    activityCode: ACTIVITIES[i % ACTIVITIES.length]!,
    relatesTo: i % 5 === 0 ? { kind: 'evidence', id: `ev-${i}`, label: `HFI-${i}` } : null,
    approvedAt: null,
    approvedBy: null,
    exportedAt: null,
    basis: [],
    updatedAt: null,
  };
});
const EXPENSES: Expense[] = [];
const MATTER = { id: 'sample-harlow-v-brightline', name: 'Harlow Foods v. Brightline Logistics', caseNumber: '2024-CV-03117' };

function write(host: HTMLElement, text: string) {
  const out = document.createElement('pre');
  out.textContent = text.slice(0, 200);
  host.append(out);
}

const reference = (host: HTMLElement) => write(host, String(JSON.stringify(ENTRIES).length));

bench('time report (figures, by person, by activity), 50,000 entries', {
  run: (host) => {
    const report = timeReport(ENTRIES, EXPENSES);
    write(host, `${report.minutes} ${report.byPerson.length} ${report.byActivity.length}`);
  },
  reference,
  referenceLabel: 'JSON.stringify of the entries',
  target: 3,
});

bench('time CSV export, 50,000 entries', {
  run: (host) => {
    const csv = timeCsv({ matter: MATTER, from: '2025-01-01', to: '2036-12-31', entries: ENTRIES, expenses: EXPENSES, people: [] });
    write(host, String(csv.length));
  },
  reference,
  referenceLabel: 'JSON.stringify of the entries',
  target: 3,
});

exposeBenchmarks();
