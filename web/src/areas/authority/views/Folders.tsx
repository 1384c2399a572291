// The Folders tab: the case's research folders, their menu and inspector.
import { useQuery } from '@tanstack/react-query';
import { FolderOpen } from 'lucide-react';
import { useEffect } from 'react';

import { formatDate, NONE } from '../../../shared/format/format';
import { ListGrid, type MenuEntry } from '../../../shared/grid';
import { Inspector } from '../../../shared/inspector';
import { openWays, useListView } from '../../../shared/listView';
import { isRead, ReadFailed, readOf } from '../../../shared/readFailed';
import type { AreaContext } from '../../../shared/viewContext/context';
import { folderColumns, rowIdOf } from '../columns';
import { authorityGates, authorityQueries, type FolderRecord } from '../../../shared/authority/data';
import { VISIBILITY_LABELS } from '../../../shared/authority/text';
import type { OpenSheet } from './Sheets';

// The folder's name with its icon; built once, as the grid compares its columns by identity.
const FOLDER_COLUMNS = folderColumns.map((column) =>
  column.key === 'folder'
    ? {
        ...column,
        cell: (row: FolderRecord) => (
          <span className="au-icon-cell">
            <FolderOpen aria-hidden />
            {row.name}
          </span>
        ),
      }
    : column,
);

const NO_FOLDERS: FolderRecord[] = [];
const folderFilterFields = (row: FolderRecord) => [row.name, row.createdBy];

export function FoldersTab({
  context,
  filter,
  openSheet,
  onCount,
}: {
  context: AreaContext;
  filter: string;
  openSheet: (sheet: OpenSheet) => void;
  onCount: (count: number | null) => void;
}) {
  const gates = authorityGates(context.can, context.readOnly);
  const folders = useQuery(authorityQueries.folders(context.matterId));
  const read = readOf(folders);
  // The filter is the Research toolbar's, above the tabs.
  const view = useListView(folders.data?.items ?? NO_FOLDERS, folderFilterFields, context.inspector, [filter]);
  const { rows, inspected: shown } = view;
  const counted = isRead(read) ? rows.length : null;
  useEffect(() => onCount(counted), [counted, onCount]);

  const menu = (picked: FolderRecord[]): MenuEntry[] => {
    if (!gates.folderWork) return [];
    const one = picked.length === 1 ? picked[0]! : null;
    return [
      { label: 'Rename…', disabled: !one, run: () => one && openSheet({ kind: 'folder', folder: one }) },
      { label: 'Delete Folder…', danger: true, disabled: !one, run: () => one && openSheet({ kind: 'deleteFolder', folder: one }) },
    ];
  };

  return (
    <div className="list-split">
      <div className="list-view">
        {gates.folderWork && (
          <div className="au-searchbar">
            <button type="button" className="btn" onClick={() => openSheet({ kind: 'folder' })}>
              New folder
            </button>
          </div>
        )}
        {read.failed ? (
          <ReadFailed error={read.error} onRetry={read.retry} />
        ) : (
          <ListGrid
            rows={rows}
            rowId={rowIdOf}
            columns={FOLDER_COLUMNS}
            defaultSort={{ key: 'updated', direction: 'desc' }}
            label="Folders"
            loading={read.loading}
            filtered={view.filtered}
            empty="No folders yet"
            minWidth={640}
            noun={['folder', 'folders']}
            setStatus={context.setStatus}
            onSelectionChange={view.setSelected}
            {...openWays(context, (row: FolderRecord) => ({ kind: 'folder', id: row.id, title: row.name }))}
            menuItems={menu}
          />
        )}
      </div>
      {shown && (
        <div className="au-side">
          <Inspector
            icon={FolderOpen}
            title={shown.name}
            subtitle={`${shown.itemCount} ${shown.itemCount === 1 ? 'item' : 'items'}`}
            fields={[
              { label: 'Visible to', value: VISIBILITY_LABELS[shown.visibility] },
              { label: 'Made by', value: shown.createdBy ?? NONE },
              { label: 'Created', value: formatDate(shown.createdAt) },
              { label: 'Updated', value: formatDate(shown.updatedAt) },
            ]}
          />
          {gates.folderWork && (
            <div className="au-buttons au-side-buttons">
              <button type="button" className="btn" onClick={() => openSheet({ kind: 'folder', folder: shown })}>
                Edit
              </button>
              <button
                type="button"
                className="btn danger"
                onClick={() => openSheet({ kind: 'deleteFolder', folder: shown, onDeleted: () => view.setSelected([]) })}
              >
                Delete Folder
              </button>
            </div>
          )}
        </div>
      )}
    </div>
  );
}
