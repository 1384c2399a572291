// The Folders tab: the case's research folders, their menu and inspector.
import { useQuery } from '@tanstack/react-query';
import { FolderOpen } from 'lucide-react';
import { useEffect, useMemo, useState } from 'react';

import { formatDate, NONE } from '../../../shared/format/format';
import { filterRows, ListGrid, type MenuEntry } from '../../../shared/grid';
import { Inspector, inspectorRow } from '../../../shared/inspector';
import type { AreaContext } from '../../registry/context';
import { folderColumns, rowIdOf } from '../columns';
import { authorityGates, authorityQueries, type FolderRecord } from '../data';
import { VISIBILITY_LABELS } from '../text';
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

export function FoldersTab({
  context,
  filter,
  openSheet,
  onCount,
}: {
  context: AreaContext;
  filter: string;
  openSheet: (sheet: OpenSheet) => void;
  onCount: (count: number) => void;
}) {
  const gates = authorityGates(context.can, context.readOnly);
  const folders = useQuery(authorityQueries.folders(context.matterId));
  const [selected, setSelected] = useState<FolderRecord[]>([]);
  const rows = useMemo(() => filterRows(folders.data?.items ?? [], filter, (row) => [row.name, row.createdBy]), [folders.data, filter]);
  useEffect(() => onCount(rows.length), [rows.length, onCount]);
  const shown = inspectorRow(context.inspector, selected);

  const menu = (picked: FolderRecord[]): MenuEntry[] => {
    if (!gates.folderWork) return [];
    const one = picked.length === 1 ? picked[0]! : null;
    return [
      { label: 'Rename…', disabled: !one, run: () => one && openSheet({ kind: 'folder', folder: one }) },
      { label: 'Delete Folder…', danger: true, disabled: !one, run: () => one && openSheet({ kind: 'deleteFolder', folder: one }) },
    ];
  };

  return (
    <div className="au-split">
      <div className="list-view">
        {gates.folderWork && (
          <div className="au-searchbar">
            <button type="button" className="btn" onClick={() => openSheet({ kind: 'folder' })}>
              New folder
            </button>
          </div>
        )}
        <ListGrid
          rows={rows}
          rowId={rowIdOf}
          columns={FOLDER_COLUMNS}
          defaultSort={{ key: 'updated', direction: 'desc' }}
          label="Folders"
          loading={folders.isLoading}
          filtered={filter.trim() !== ''}
          empty="No folders yet"
          minWidth={640}
          noun={['folder', 'folders']}
          setStatus={context.setStatus}
          onSelectionChange={setSelected}
          onOpen={(row) => context.openItem('folder', row.id, row.name)}
          onOpenWindow={(row) => context.openWindow('folder', row.id, row.name)}
          onQuickLook={(row) => context.quickLook('folder', row.id, row.name)}
          menuItems={menu}
        />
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
                onClick={() => openSheet({ kind: 'deleteFolder', folder: shown, onDeleted: () => setSelected([]) })}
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
