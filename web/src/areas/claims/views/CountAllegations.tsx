// A count's Allegations sub-tab.
import { copyText } from '../../../shared/clipboard';
import type { Column } from '../../../shared/grid';
import type { AllegationView, CountDetailView } from '../data';
import { elementNames, factNumbers, TabGrid } from './countParts';

export function AllegationsTab({ count, onSelect }: { count: CountDetailView; onSelect: (id: string | null) => void }) {
  const columns: ReadonlyArray<Column<AllegationView>> = [
    { key: 'paragraph', label: '¶', width: '56px', cell: (row) => row.paragraph, sort: (row) => (Number.isFinite(Number(row.paragraph)) ? Number(row.paragraph) : row.paragraph) },
    { key: 'text', label: 'Allegation', width: '1fr', cell: (row) => row.text, sort: (row) => row.text },
    { key: 'elements', label: 'Elements', width: '1fr', cell: (row) => elementNames(count, row.elementIds) },
    { key: 'facts', label: 'Facts', width: '80px', cell: (row) => factNumbers(count, row.factIds) },
    { key: 'kind', label: 'Kind', width: '90px', cell: () => 'Allegation' },
  ];
  return (
    <TabGrid
      label="Allegations"
      rows={count.allegations}
      columns={columns}
      defaultSort={{ key: 'paragraph', direction: 'asc' }}
      empty="Nothing pleaded"
      onSelectionChange={(rows) => rows[0] && onSelect(rows[0].elementIds[0] ?? null)}
      menuItems={(rows) => [{ label: 'Copy Text', run: () => void copyText(rows.map((row) => `¶ ${row.paragraph} ${row.text}`).join('\n')) }]}
    />
  );
}
