// The list grid every area shows, with 2,000 rows, against a plain HTML table of the same cells.
import { flushSync } from 'react-dom';
import { createRoot } from 'react-dom/client';

import '../../src/app/app.css';
import { ListGrid, type Column } from '../../src/shared/grid';
import { bench, exposeBenchmarks } from '../bench';
import './bench.css';

interface Row {
  id: string;
  code: string;
  title: string;
  custodian: string;
  received: string;
  pages: number;
}

const ROWS: Row[] = Array.from({ length: 2000 }, (_, i) => ({
  id: `e${i}`,
  code: `EV-${String(i + 1).padStart(4, '0')}`,
  title: `Email from the lessor about the third of March, item ${i + 1}`,
  custodian: ['A. Harlow', 'B. Brightline', 'C. Moreau', 'D. Okafor'][i % 4]!,
  received: `2024-${String((i % 12) + 1).padStart(2, '0')}-${String((i % 28) + 1).padStart(2, '0')}`,
  pages: (i * 7) % 120,
}));

const COLUMNS: Column<Row>[] = [
  { key: 'code', label: 'Code', width: '110px', cell: (row) => row.code, sort: (row) => row.code },
  { key: 'title', label: 'Title', width: '1fr', cell: (row) => row.title, sort: (row) => row.title },
  { key: 'custodian', label: 'Custodian', width: '160px', cell: (row) => row.custodian, sort: (row) => row.custodian },
  { key: 'received', label: 'Received', width: '120px', cell: (row) => row.received, sort: (row) => row.received },
  { key: 'pages', label: 'Pages', width: '80px', align: 'end', cell: (row) => row.pages, sort: (row) => row.pages },
];

bench('list grid first paint, 2,000 rows', {
  run: (host) => {
    const root = createRoot(host);
    flushSync(() => root.render(<ListGrid rows={ROWS} rowId={(row) => row.id} columns={COLUMNS} label="Evidence" />));
    return () => root.unmount();
  },
  reference: (host) => {
    const table = document.createElement('table');
    const head = table.createTHead().insertRow();
    for (const column of COLUMNS) head.insertCell().textContent = column.label;
    const body = table.createTBody();
    for (const row of ROWS) {
      const line = body.insertRow();
      for (const column of COLUMNS) line.insertCell().textContent = String(column.cell(row));
    }
    host.append(table);
  },
  referenceLabel: 'plain HTML table of the same cells',
});

exposeBenchmarks();
