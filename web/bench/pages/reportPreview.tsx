// The report preview laying out a 5,000-row table on letter pages, against the browser laying
// out the same rows as one plain table.
import { flushSync } from 'react-dom';
import { createRoot } from 'react-dom/client';

import '../../src/app/app.css';
import type { Report } from '../../src/areas/reports/model';
import { Preview } from '../../src/areas/reports/views/Preview';
import '../../src/areas/reports/views/reports.css';
import { bench, exposeBenchmarks } from '../bench';
import './bench.css';

const COLUMNS = ['Date', 'Fact', 'Event', 'Status', 'Sources'];

const REPORT: Report = {
  slug: 'chronology',
  title: 'Master chronology',
  blurb: '',
  capability: 'fact.edit',
  workProduct: true,
  tables: [
    {
      caption: 'Events',
      columns: COLUMNS,
      rows: Array.from({ length: 5000 }, (_, i) => [
        `2024-${String((i % 12) + 1).padStart(2, '0')}-${String((i % 28) + 1).padStart(2, '0')}`,
        `F-${i + 1}`,
        i % 7 === 0 ? 'The reefer unit logged a rise to 54 °F at the dock while the driver waited for the dispatcher’s call back' : 'Load left the yard',
        'Supported',
        `HFI-${String((i % 400) + 1).padStart(4, '0')}`,
      ]),
    },
  ],
};

bench('report preview layout, 5,000 rows', {
  run: (host) => {
    const root = createRoot(host);
    flushSync(() => root.render(<Preview report={REPORT} caption="HARLOW FOODS, INC. v. BRIGHTLINE LOGISTICS, LLC" zoom={1} />));
    return () => root.unmount();
  },
  reference: (host) => {
    const table = document.createElement('table');
    table.className = 'rp-table';
    table.style.width = '672px';
    const head = table.createTHead().insertRow();
    for (const column of COLUMNS) head.insertCell().textContent = column;
    const body = table.createTBody();
    for (const row of REPORT.tables[0]!.rows) {
      const line = body.insertRow();
      for (const cell of row) line.insertCell().textContent = String(cell);
    }
    host.append(table);
  },
  referenceLabel: 'the same rows as one plain table',
  target: 3,
});

exposeBenchmarks();
