// The Productions area: every production set of the case, produced and received.
import { useQuery } from '@tanstack/react-query';
import { Plus } from 'lucide-react';
import { useState } from 'react';

import { ListView, useListView } from '../../../../shared/listView';
import { readOf } from '../../../../shared/readFailed';
import type { AreaListProps } from '../../../../shared/viewContext/context';
import { PRODUCTIONS_MIN_WIDTH, PRODUCTIONS_SORT, productionColumns, productionFilterFields } from '../columns';
import { productionQueries } from '../data';
import type { ProductionView } from '../records';
import { NewProductionForm } from './Forms';
import { Summary } from './Summary';
import '../../../../shared/grid/grid.css';
import './productions.css';

const NOUN = ['production', 'productions'] as const;
const rowId = (row: ProductionView) => row.id;

export function ProductionsList({ context }: AreaListProps) {
  const list = useQuery(productionQueries.list(context.matterId));
  const view = useListView(list.data?.items ?? NO_PRODUCTIONS, productionFilterFields, context.inspector);
  const [creating, setCreating] = useState(false);
  const mayCreate = !context.readOnly && context.can('evidence.edit');

  return (
    <ListView
      host={context}
      view={view}
      read={readOf(list)}
      inspectorBeside="grid"
      title="Productions"
      total={list.data?.total}
      buttons={
        mayCreate && (
          <button type="button" className="btn" onClick={() => setCreating(true)}>
            <Plus aria-hidden />
            New production
          </button>
        )
      }
      grid={{
        rowId,
        columns: productionColumns,
        defaultSort: PRODUCTIONS_SORT,
        label: 'Productions',
        empty: 'No productions',
        noun: NOUN,
        minWidth: PRODUCTIONS_MIN_WIDTH,
      }}
      open={(row) => ({ kind: 'production', id: row.id, title: row.name })}
      inspector={(set) => <Summary context={context} set={set} />}
    >
      {creating && <NewProductionForm matterId={context.matterId} onClose={() => setCreating(false)} />}
    </ListView>
  );
}

const NO_PRODUCTIONS: ProductionView[] = [];
