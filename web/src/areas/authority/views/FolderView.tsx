// A research folder (item view "folder"): its items, their inspector and the folder's writes.
import { useQuery } from '@tanstack/react-query';

import { formatDate, NONE } from '../../../shared/format/format';
import { ListGrid, type MenuEntry } from '../../../shared/grid';
import { Inspector } from '../../../shared/inspector';
import { canEditIn, ItemState, OpenInWindowButton } from '../../../shared/itemView';
import { readOf } from '../../../shared/readFailed';
import { openWays, useListView } from '../../../shared/listView';
import type { ItemViewProps } from '../../../shared/viewContext/context';
import { removeItems } from '../actions';
import { itemColumns, rowIdOf } from '../columns';
import { authorityGates, authorityQueries, type Decision, type FolderItem } from '../../../shared/authority/data';
import { ITEM_KIND_LABELS } from '../../../shared/authority/text';
import { DecisionInspector } from './DecisionInspector';
import { SheetHost, useSheet } from './Sheets';
import './authority.css';

const NO_ITEMS: FolderItem[] = [];
const itemFilterFields = (row: FolderItem) => [row.title, row.citation, row.text, row.note, row.createdBy];

export function FolderView({ context, itemId, mode }: ItemViewProps) {
  const folder = useQuery(authorityQueries.folder(context.matterId, itemId));
  const decisions = useQuery(authorityQueries.list(context.matterId));
  const gates = authorityGates(context.can, context.readOnly);
  const editable = canEditIn(mode) && gates.folderWork;
  const [sheet, setSheet] = useSheet();
  const data = folder.data;
  const view = useListView(data?.items ?? NO_ITEMS, itemFilterFields, context.inspector);
  const one = view.inspected;
  const decisionOf = (item: FolderItem): Decision | undefined => decisions.data?.items.find((entry) => entry.id === item.authorityId);

  const openDecision = openWays(context, (row: FolderItem) =>
    row.authorityId ? { kind: 'authority' as const, id: row.authorityId, title: row.title ?? row.authorityId } : null,
  );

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
    <ItemState thing="folder" read={readOf(folder)} ready={data !== undefined}>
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
                  onClick={() => setSheet({ kind: 'deleteFolder', folder: data!, onDeleted: () => view.setSelected([]) })}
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
                value={view.filter}
                onChange={(event) => view.setFilter(event.target.value)}
              />
            )}
          </div>
          <div className="list-split">
            <div className="list-view">
              <ListGrid
                rows={view.rows}
                rowId={rowIdOf}
                columns={itemColumns}
                defaultSort={{ key: 'added', direction: 'desc' }}
                label={data!.name}
                filtered={view.filtered}
                empty="Nothing saved here yet"
                minWidth={760}
                noun={['item', 'items']}
                setStatus={context.setStatus}
                onSelectionChange={view.setSelected}
                {...openDecision}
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
