// A count's Witnesses sub-tab.
import { openWays } from '../../../shared/listView';
import type { AreaContext } from '../../../shared/viewContext/context';
import { NONE } from '../../../shared/format/format';
import type { Column } from '../../../shared/grid';
import type { CountDetailView, CountWitnessView } from '../data';
import { LabelPill } from './parts';
import type { KnowledgeBasis, Stance } from '../../../service/contract';
import { BASES, STANCES } from '../../../service/contract/labels';
import { elementNames, factNumbers, TabGrid } from './countParts';

export function WitnessesTab({ context, count }: { context: AreaContext; count: CountDetailView }) {
  const columns: ReadonlyArray<Column<CountWitnessView>> = [
    { key: 'name', label: 'Name', width: '1fr', cell: (row) => row.name, sort: (row) => row.name },
    { key: 'role', label: 'Role', width: '1fr', cell: (row) => row.role || NONE, sort: (row) => row.role },
    {
      key: 'stance',
      label: 'Stance',
      width: '100px',
      cell: (row) => <LabelPill value={row.stance in STANCES ? STANCES[row.stance as Stance] : null} />,
      sort: (row) => row.stance,
    },
    { key: 'basis', label: 'Knowledge', width: '130px', cell: (row) => (row.basis in BASES ? BASES[row.basis as KnowledgeBasis] : NONE) },
    { key: 'elements', label: 'Elements', width: '1fr', cell: (row) => elementNames(count, row.elementIds) },
    { key: 'facts', label: 'Facts', width: '80px', cell: (row) => factNumbers(count, row.factIds) },
  ];
  return (
    <TabGrid
      label="Witnesses"
      rows={count.witnesses}
      columns={columns}
      defaultSort={{ key: 'name', direction: 'asc' }}
      empty="No witnesses linked"
      {...openWays(context, (row: (typeof count.witnesses)[number]) => ({ kind: 'witness', id: row.id, title: row.name }))}
    />
  );
}
