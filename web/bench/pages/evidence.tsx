// The Evidence list with 20,000 items: its first paint, and its repaint after a click on a
// column header, each against building a plain HTML table of the same cells.
import { flushSync } from 'react-dom';
import { createRoot } from 'react-dom/client';

import '../../src/app/app.css';
import { DEFAULT_SORT, evidenceColumns } from '../../src/areas/evidence/columns';
import { locationLabel, statusPill, typeLabel } from '../../src/areas/evidence/labels';
import type { EvidenceRow } from '../../src/service/contract';
import { formatIsoDay } from '../../src/shared/format/format';
import { ListGrid } from '../../src/shared/grid';
import { bench, exposeBenchmarks } from '../bench';
import './bench.css';

const COUNT = 20_000;
const TYPES = ['EMAIL', 'CORRESPONDENCE', 'SPREADSHEET', 'INVOICE', 'PHOTOGRAPH'] as const;
const STATUSES = ['INGESTED', 'REVIEWED', 'RELEVANT', 'PRODUCED'] as const;

const ROWS: EvidenceRow[] = Array.from({ length: COUNT }, (_, i) => ({
  id: `ev-${i}`,
  code: `ABL-${String(i + 1).padStart(5, '0')}`,
  title: `Email from the lessor about the third of March, item ${i + 1}`,
  custodian: ['A. Harlow', 'B. Brightline', null, 'D. Okafor'][i % 4]!,
  evidenceType: TYPES[i % TYPES.length]!,
  privilege: i % 17 === 0 ? 'ATTORNEY_CLIENT' : 'NON_PRIVILEGED',
  confidentiality: 'CONFIDENTIAL',
  productionStatus: STATUSES[i % STATUSES.length]!,
  significance: null,
  mimeType: 'application/pdf',
  byteSize: 140_000 + i,
  pageCount: 3,
  dateCreated: new Date(Date.UTC(2020, 0, 1) + ((i * 7919) % COUNT) * 3_600_000).toISOString(),
  uploadedAt: '2024-10-28T15:00:00.000Z',
  batesBegin: null,
  batesEnd: null,
  linkCounts: { facts: 0, counts: 0 },
  location: i % 9 === 0 ? 'FIRM_DRIVE' : 'QUORVANE',
  path: null,
}));

const rowId = (row: EvidenceRow) => row.id;

/** The same cells as text, in the order given. */
function plainTable(host: HTMLElement, rows: readonly EvidenceRow[]): void {
  const table = document.createElement('table');
  const head = table.createTHead().insertRow();
  for (const column of evidenceColumns) head.insertCell().textContent = column.label;
  const body = table.createTBody();
  for (const row of rows) {
    const line = body.insertRow();
    for (const text of [
      row.code,
      row.title,
      formatIsoDay(row.dateCreated),
      row.custodian ?? '—',
      typeLabel(row.evidenceType),
      locationLabel(row),
      statusPill(row).label,
    ]) {
      line.insertCell().textContent = text;
    }
  }
  host.append(table);
}

function mountGrid(host: HTMLElement) {
  const root = createRoot(host);
  flushSync(() =>
    root.render(
      <ListGrid rows={ROWS} rowId={rowId} columns={evidenceColumns} defaultSort={DEFAULT_SORT} label="Evidence" minWidth={760} />,
    ),
  );
  return root;
}

bench('evidence list first paint, 20,000 rows', {
  run: (host) => {
    const root = mountGrid(host);
    return () => root.unmount();
  },
  reference: (host) => plainTable(host, ROWS),
  referenceLabel: 'plain HTML table of the same cells',
  target: 0.25,
});

// The sorted grid stays mounted between rounds in a box of its own; each round clicks the Code
// header, which flips the order, and is timed to the frame that shows the new order.
const standing = document.createElement('div');
standing.className = 'bench-host';
document.body.append(standing);
mountGrid(standing);

bench('evidence list repaint after a sort click, 20,000 rows', {
  run: () => {
    const header = [...standing.querySelectorAll<HTMLButtonElement>('.grid-sort')].find((button) => button.textContent === 'Code');
    flushSync(() => header?.click());
  },
  reference: (host) => plainTable(host, [...ROWS].reverse()),
  referenceLabel: 'plain HTML table of the same cells',
  target: 0.25,
});

exposeBenchmarks();
