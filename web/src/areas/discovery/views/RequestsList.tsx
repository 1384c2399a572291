// The Requests area's list: the sets of requests served by us and on us, with the inspector and
// the forms that add a set and edit one.
import { useQuery } from '@tanstack/react-query';
import { useEffect, useMemo, useState } from 'react';

import type { Direction } from '../../../service/contract';
import { ListGrid, ListToolbar, SubTabs, type MenuEntry } from '../../../shared/grid';
import { openWays, useListView } from '../../../shared/listView';
import { isRead, ReadFailed, readOf } from '../../../shared/readFailed';
import type { AreaListProps } from '../../../shared/viewContext/context';
import { rowKey } from '../../../shared/rowKey';
import { markAnswered } from '../actions';
import { SET_COLUMNS } from '../columns';
import { SET_KINDS, SET_STATUSES, setsQuery, type SetView } from '../data';
import { statusOf } from './listStatus';
import { canDo } from './parts';
import { AddSetForm, EditSetSheet } from './SetForms';
import { SetInspector } from './SetInspector';

const DEFAULT_SORT = { key: 'served', direction: 'asc' } as const;
type Tab = 'all' | Direction;

export function RequestsList({ context }: AreaListProps) {
  const { matterId, setStatus } = context;
  const sets = useQuery(setsQuery(matterId));
  const read = readOf(sets);
  const [tab, setTab] = useState<Tab>('all');
  const [adding, setAdding] = useState(false);
  const [editing, setEditing] = useState<SetView | null>(null);
  const all = sets.data?.items ?? [];
  const shown = useMemo(() => (tab === 'all' ? all : all.filter((set) => set.direction === tab)), [all, tab]);
  const view = useListView(shown, setFilterFields, context.inspector);
  const editable = canDo(context, 'composer.edit');
  useEffect(() => () => setStatus(null), [setStatus]);
  const status = useMemo(() => statusOf(setStatus, shown.length, 'set'), [setStatus, shown.length]);

  const menu = (chosen: SetView[]): MenuEntry[] => {
    const one = chosen.length === 1 ? chosen[0]! : null;
    if (!one || !editable) return [];
    const entries: MenuEntry[] = [];
    if (!one.respondedAt) entries.push({ label: 'Mark Answered', run: () => void markAnswered(matterId, one) });
    entries.push({ label: 'Edit Set…', run: () => setEditing(one) });
    return entries;
  };
  const inspected = view.inspected;
  const count = (direction: Direction) => all.filter((set) => set.direction === direction).length;

  return (
    <div className="list-split">
      <div className="list-view">
        <ListToolbar
          title="Requests"
          total={isRead(read) ? sets.data?.total : undefined}
          inspector={{ shown: context.inspector, toggle: context.toggleInspector }}
          filter={{ value: view.filter, onChange: view.setFilter }}
        >
          {editable && (
            <button type="button" className="btn" onClick={() => setAdding(true)}>
              Add set
            </button>
          )}
        </ListToolbar>
        <SubTabs
          tabs={[
            { key: 'all', label: 'All', count: all.length },
            { key: 'SERVED', label: 'Served by us', count: count('SERVED') },
            { key: 'RECEIVED', label: 'Served on us', count: count('RECEIVED') },
          ]}
          active={tab}
          onChange={(key) => setTab(key as Tab)}
        />
        {read.failed ? (
          <ReadFailed error={read.error} onRetry={read.retry} />
        ) : (
          <ListGrid
            key={tab}
            label="Requests"
            rows={view.rows}
            rowId={rowKey}
            columns={SET_COLUMNS}
            defaultSort={DEFAULT_SORT}
            loading={read.loading}
            filtered={view.filtered}
            empty="No requests"
            {...openWays(context, (row: SetView) => ({ kind: 'request', id: row.id, title: row.title }))}
            menuItems={menu}
            onSelectionChange={view.setSelected}
            setStatus={status}
            noun={['set', 'sets']}
            minWidth={880}
          />
        )}
      </div>
      {inspected && <SetInspector context={context} set={inspected} onEdit={() => setEditing(inspected)} />}
      {adding && <AddSetForm context={context} onClose={() => setAdding(false)} />}
      {editing && <EditSetSheet context={context} set={editing} onClose={() => setEditing(null)} />}
    </div>
  );
}

const setFilterFields = (row: SetView) => [row.title, row.otherParty, SET_KINDS[row.kind].label, SET_STATUSES[row.status].label];
