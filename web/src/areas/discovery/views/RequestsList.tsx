// The Requests area's list: the sets of requests served by us and on us, with the inspector and
// the forms that add a set and edit one.
import { useQuery } from '@tanstack/react-query';
import { useMemo, useState } from 'react';

import type { Direction } from '../../../service/contract';
import { SET_KINDS, SET_STATUSES } from '../../../service/contract/labels';
import type { MenuEntry } from '../../../shared/grid';
import { ListView, useListView } from '../../../shared/listView';
import { readOf } from '../../../shared/readFailed';
import { rowKey } from '../../../shared/rowKey';
import type { AreaListProps } from '../../../shared/viewContext/context';
import { markAnswered } from '../actions';
import { SET_COLUMNS } from '../columns';
import { setsQuery, type SetView } from '../data';
import { canDo } from './parts';
import { AddSetForm, EditSetSheet } from './SetForms';
import { SetInspector } from './SetInspector';

const DEFAULT_SORT = { key: 'served', direction: 'asc' } as const;
type Tab = 'all' | Direction;

export function RequestsList({ context }: AreaListProps) {
  const { matterId } = context;
  const sets = useQuery(setsQuery(matterId));
  const [tab, setTab] = useState<Tab>('all');
  const [adding, setAdding] = useState(false);
  const [editing, setEditing] = useState<SetView | null>(null);
  const all = sets.data?.items ?? NO_SETS;
  const shown = useMemo(() => (tab === 'all' ? all : all.filter((set) => set.direction === tab)), [all, tab]);
  const view = useListView(shown, setFilterFields, context.inspector);
  const editable = canDo(context, 'composer.edit');

  const menu = (chosen: SetView[]): MenuEntry[] => {
    const one = chosen.length === 1 ? chosen[0]! : null;
    if (!one || !editable) return [];
    const entries: MenuEntry[] = [];
    if (!one.respondedAt) entries.push({ label: 'Mark Answered', run: () => void markAnswered(matterId, one) });
    entries.push({ label: 'Edit Set…', run: () => setEditing(one) });
    return entries;
  };
  const count = (direction: Direction) => all.filter((set) => set.direction === direction).length;

  return (
    <ListView
      host={context}
      view={view}
      read={readOf(sets)}
      title="Requests"
      total={sets.data?.total}
      buttons={
        editable && (
          <button type="button" className="btn" onClick={() => setAdding(true)}>
            Add set
          </button>
        )
      }
      subTabs={{
        tabs: [
          { key: 'all', label: 'All', count: all.length },
          { key: 'SERVED', label: 'Served by us', count: count('SERVED') },
          { key: 'RECEIVED', label: 'Served on us', count: count('RECEIVED') },
        ],
        active: tab,
        onChange: (key) => setTab(key as Tab),
      }}
      grid={{
        label: 'Requests',
        rowId: rowKey,
        columns: SET_COLUMNS,
        defaultSort: DEFAULT_SORT,
        empty: 'No requests',
        menuItems: menu,
        noun: ['set', 'sets'],
        minWidth: 880,
      }}
      open={(row) => ({ kind: 'request', id: row.id, title: row.title })}
      inspector={(set) => <SetInspector context={context} set={set} onEdit={() => setEditing(set)} />}
    >
      {adding && <AddSetForm context={context} onClose={() => setAdding(false)} />}
      {editing && <EditSetSheet context={context} set={editing} onClose={() => setEditing(null)} />}
    </ListView>
  );
}

const NO_SETS: SetView[] = [];

const setFilterFields = (row: SetView) => [row.title, row.otherParty, SET_KINDS[row.kind].label, SET_STATUSES[row.status].label];
