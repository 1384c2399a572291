// A production of 5,000 documents with a 1,000-entry privilege log: the readiness check, the
// default numbering and the stamping plan, against one sort of the same documents by code with
// the numeric collator.
import type { LogEntryView, ProductionItemView } from '../../src/areas/discovery/productions/records';
import { defaultNumbering, planStamps, readiness } from '../../src/areas/discovery/productions/rules';
import { bench, exposeBenchmarks } from '../bench';
import './bench.css';

const ITEMS: ProductionItemView[] = Array.from({ length: 5000 }, (_, i) => ({
  id: `pi-${i}`,
  batesBegin: null,
  batesEnd: null,
  code: `HFI-${String(((i * 7919) % 5000) + 1)}`,
  privilege: 'NON_PRIVILEGED',
  pages: i % 9 === 0 ? null : (i % 40) + 1,
  description: `Document ${i + 1}`,
  custodian: null,
  date: null,
  type: 'EMAIL',
  evidenceId: `ev-${i}`,
  withheld: i % 5 === 0,
}));

const LOG: LogEntryView[] = ITEMS.filter((item) => item.withheld).map((item, i) => ({
  id: `log-${i}`,
  bates: `HFI${String(i + 1).padStart(6, '0')}`,
  code: item.code,
  date: '2024-06-01',
  author: '',
  recipients: '',
  privilege: 'ATTORNEY_CLIENT',
  description: 'Advice of counsel',
  evidenceId: item.evidenceId,
}));

const STAMPED = LOG.map((entry) => entry.bates);

function show(host: HTMLElement, text: string): void {
  host.textContent = text;
}

bench('readiness, numbering and stamping of 5,000 documents', {
  run: (host) => {
    const problem = readiness({ direction: 'PRODUCED', items: ITEMS, privilegeLog: LOG });
    const numbering = defaultNumbering(STAMPED);
    const plan = planStamps(ITEMS, numbering);
    show(host, `${problem ?? 'ready'} · ${plan.first}–${plan.last}`);
  },
  reference: (host) => {
    const collator = new Intl.Collator('en', { numeric: true });
    const sorted = [...ITEMS].sort((a, b) => collator.compare(a.code, b.code));
    show(host, `${sorted[0]!.code}–${sorted.at(-1)!.code}`);
  },
  referenceLabel: 'one sort of the documents by code',
  target: 2,
});

exposeBenchmarks();
