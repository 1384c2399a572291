// The Productions area: every production set of the case, produced and received.
import { useQuery } from '@tanstack/react-query';
import { Plus } from 'lucide-react';
import { useMemo, useState } from 'react';

import { filterRows, ListGrid, ListToolbar } from '../../../../shared/grid';
import { inspectorRow } from '../../../../shared/inspector';
import type { ListViewProps } from '../../../registry/context';
import { PRODUCTIONS_MIN_WIDTH, PRODUCTIONS_SORT, productionColumns, productionFilterFields } from '../columns';
import { productionQueries } from '../data';
import type { ProductionView } from '../records';
import { NewProductionForm } from './Forms';
import { Summary } from './Summary';
import '../../../../shared/grid/grid.css';
import './productions.css';

const NOUN = ['production', 'productions'] as const;
const rowId = (row: ProductionView) => row.id;

export function ProductionsList({ context }: ListViewProps) {
  const list = useQuery(productionQueries.list(context.matterId));
  const [filter, setFilter] = useState('');
  const [selected, setSelected] = useState<ProductionView[]>([]);
  const [creating, setCreating] = useState(false);
  const rows = useMemo(() => filterRows(list.data?.items ?? [], filter, productionFilterFields), [list.data, filter]);
  const shown = inspectorRow(context.inspector, selected);
  const mayCreate = !context.readOnly && context.can('evidence.edit');

  return (
    <div className="list-view">
      <ListToolbar
        title="Productions"
        total={list.data?.total}
        inspector={{ shown: context.inspector, toggle: context.toggleInspector }}
        filter={{ value: filter, onChange: setFilter }}
      >
        {mayCreate && (
          <button type="button" className="btn" onClick={() => setCreating(true)}>
            <Plus aria-hidden />
            New production
          </button>
        )}
      </ListToolbar>
      {list.isError && !list.data ? (
        <div className="view-state">Can’t open the productions</div>
      ) : (
        <div className="pr-body">
          <ListGrid
            rows={rows}
            rowId={rowId}
            columns={productionColumns}
            defaultSort={PRODUCTIONS_SORT}
            label="Productions"
            loading={list.isLoading}
            filtered={filter.trim() !== ''}
            empty="No productions"
            onOpen={(row) => context.openItem('production', row.id, row.name)}
            onOpenWindow={(row) => context.openWindow('production', row.id, row.name)}
            onQuickLook={(row) => context.quickLook('production', row.id, row.name)}
            onSelectionChange={setSelected}
            setStatus={context.setStatus}
            noun={NOUN}
            minWidth={PRODUCTIONS_MIN_WIDTH}
          />
          {shown && <Summary context={context} set={shown} />}
        </div>
      )}
      {creating && <NewProductionForm matterId={context.matterId} onClose={() => setCreating(false)} />}
    </div>
  );
}
