// A research folder (item view "folder"): its items, their inspector and the folder's writes.
import { useQuery } from '@tanstack/react-query';
import { useMemo, useState } from 'react';

import { formatDate, NONE } from '../../../shared/format/format';
import { filterRows, ListGrid, type MenuEntry } from '../../../shared/grid';
import { Inspector } from '../../../shared/inspector';
import { canEditIn, ItemState, OpenInWindowButton } from '../../../shared/itemView';
import type { ItemViewProps } from '../../registry/context';
import { removeItems } from '../actions';
import { itemColumns, rowIdOf } from '../columns';
import { authorityGates, authorityQueries, type Decision, type FolderItem } from '../data';
import { ITEM_KIND_LABELS } from '../text';
import { DecisionInspector } from './DecisionInspector';
import { SheetHost, useSheet } from './Sheets';
import './authority.css';

export function FolderView({ context, itemId, mode }: ItemViewProps) {
  const folder = useQuery(authorityQueries.folder(context.matterId, itemId));
  const decisions = useQuery(authorityQueries.list(context.matterId));
  const gates = authorityGates(context.can, context.readOnly);
  const editable = canEditIn(mode) && gates.folderWork;
  const [filter, setFilter] = useState('');
  const [selected, setSelected] = useState<FolderItem[]>([]);
  const [sheet, setSheet] = useSheet();
  const data = folder.data;
  const rows = useMemo(
    () => filterRows(data?.items ?? [], filter, (row) => [row.title, row.citation, row.text, row.note, row.createdBy]),
    [data, filter],
  );
  const one = context.inspector && selected.length === 1 ? selected[0]! : null;
  const decisionOf = (item: FolderItem): Decision | undefined => decisions.data?.items.find((entry) => entry.id === item.authorityId);

  const openDecision = (how: 'tab' | 'window' | 'look') => (row: FolderItem) => {
    if (!row.authorityId) return;
    const title = row.title ?? row.authorityId;
    if (how === 'tab') context.openItem('authority', row.authorityId, title);
    else if (how === 'window') context.openWindow('authority', row.authorityId, title);
    else context.quickLook('authority', row.authorityId, title);
  };

  const remove = (items: readonly FolderItem[]) => data && void removeItems(context.matterId, data, items);

  const menu = (picked: FolderItem[]): MenuEntry[] =>
    editable && picked.length > 0
      ? [{ label: picked.length === 1 ? 'Remove from Folder' : `Remove ${picked.length} from Folder`, run: () => remove(picked) }]
      : [];

  const itemRows = (item: FolderItem) => (
    <div className="au-item-extra">
      {editable && (
        <button type="button" className="btn" onClick={() => remove([item])}>
          Remove from folder
        </button>
      )}
      {item.kind === 'PASSAGE' && (
        <section className="inspector-section">
          <h4>Passage · {item.page ?? NONE}</h4>
          <blockquote className="au-quote selectable">{item.text}</blockquote>
        </section>
      )}
      {item.note && (
        <section className="inspector-section">
          <h4>Note</h4>
          <p className="selectable au-pre">{item.note}</p>
        </section>
      )}
    </div>
  );

  const inspector = (item: FolderItem) => {
    const decision = decisionOf(item);
    if (item.authorityId && decision) return <DecisionInspector context={context} decision={decision}>{itemRows(item)}</DecisionInspector>;
    return (
      <div className="au-side">
        <Inspector
          title={ITEM_KIND_LABELS[item.kind] ?? item.kind}
          subtitle={`${item.createdBy ?? NONE} · ${formatDate(item.createdAt)}`}
          fields={item.kind === 'QUERY' ? [{ label: 'Search', value: item.text }] : []}
        />
        <div className="au-side-buttons">{itemRows(item)}</div>
      </div>
    );
  };

  return (
    <ItemState thing="folder" loading={folder.isLoading} error={folder.error} ready={data !== undefined}>
      {() => (
        <div className="list-view au-view">
          <div className="list-toolbar au-folder-bar">
            <h2 title={data!.name}>{data!.name}</h2>
            <span className="total">{data!.items.length}</span>
            <span className="spacer" />
            {editable && (
              <>
                <button type="button" className="btn" onClick={() => setSheet({ kind: 'note', folder: data! })}>
                  Add note
                </button>
                <button type="button" className="btn" onClick={() => setSheet({ kind: 'folder', folder: data! })}>
                  Rename Folder
                </button>
                <button
                  type="button"
                  className="btn danger"
                  onClick={() => setSheet({ kind: 'deleteFolder', folder: data!, onDeleted: () => setSelected([]) })}
                >
                  Delete Folder
                </button>
              </>
            )}
            <OpenInWindowButton mode={mode} onOpen={() => context.openWindow('folder', itemId, data!.name)} />
            {mode !== 'compact' && (
              <input
                className="input filter"
                type="search"
                placeholder="Filter"
                aria-label="Filter"
                spellCheck={false}
                value={filter}
                onChange={(event) => setFilter(event.target.value)}
              />
            )}
          </div>
          <div className="au-split">
            <div className="list-view">
              <ListGrid
                rows={rows}
                rowId={rowIdOf}
                columns={itemColumns}
                defaultSort={{ key: 'added', direction: 'desc' }}
                label={data!.name}
                filtered={filter.trim() !== ''}
                empty="Nothing saved here yet"
                minWidth={760}
                noun={['item', 'items']}
                setStatus={context.setStatus}
                onSelectionChange={setSelected}
                onOpen={openDecision('tab')}
                onOpenWindow={openDecision('window')}
                onQuickLook={openDecision('look')}
                menuItems={menu}
              />
            </div>
            {one && inspector(one)}
          </div>
          <SheetHost context={context} sheet={sheet} onClose={() => setSheet(null)} />
        </div>
      )}
    </ItemState>
  );
}
