// A count's Evidence sub-tab.
import { openWays } from '../../../shared/listView';
import type { AreaContext } from '../../../shared/viewContext/context';
import { copyText } from '../../../shared/clipboard';
import { formatDate, NONE } from '../../../shared/format/format';
import type { Column } from '../../../shared/grid';
import { RELATIONS } from '../../../service/contract/labels';
import type { CountDetailView, CountEvidenceView } from '../data';
import { LabelPill } from './parts';
import { elementNames, factNumbers, TabGrid } from './countParts';

export function EvidenceTab({ context, count }: { context: AreaContext; count: CountDetailView }) {
  const columns: ReadonlyArray<Column<CountEvidenceView>> = [
    { key: 'code', label: 'Code', width: '110px', cell: (row) => row.code, sort: (row) => row.code },
    { key: 'title', label: 'Title', width: '1fr', cell: (row) => row.title, sort: (row) => row.title },
    { key: 'date', label: 'Date', width: '100px', cell: (row) => (row.date ? formatDate(row.date) : NONE), sort: (row) => row.date },
    { key: 'relation', label: 'Relation', width: '110px', cell: (row) => <LabelPill value={row.relation ? RELATIONS[row.relation] : null} /> },
    { key: 'elements', label: 'Elements', width: '1fr', cell: (row) => elementNames(count, row.elementIds) },
    { key: 'facts', label: 'Facts', width: '80px', cell: (row) => factNumbers(count, row.factIds) },
  ];
  return (
    <TabGrid
      label="Evidence"
      rows={count.evidence}
      columns={columns}
      defaultSort={{ key: 'code', direction: 'asc' }}
      empty="No evidence linked"
      {...openWays(context, (row: (typeof count.evidence)[number]) => ({ kind: 'evidence', id: row.id, title: row.code }))}
      menuItems={(rows) => [
        { label: rows.length === 1 ? 'Copy Code' : `Copy ${rows.length} Codes`, run: () => void copyText(rows.map((row) => row.code).join('\n')) },
      ]}
    />
  );
}
