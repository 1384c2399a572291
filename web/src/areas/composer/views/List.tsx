// The Composer area's list: the case's documents, the New Document dialog, the row menu and
// the inspector.
import { useQuery } from '@tanstack/react-query';
import { FilePlus2 } from 'lucide-react';
import { useCallback, useMemo, useState } from 'react';

import { isUserStatus } from '../../../composer/documents/statuses';
import { currentBackendKind } from '../../../service/backendChoice';
import type { DocumentMeta } from '../../../composer/documents/types';
import type { MenuEntry } from '../../../shared/grid';
import { ListView, useListView } from '../../../shared/listView';
import { readOf } from '../../../shared/readFailed';
import type { AreaContext, AreaListProps } from '../../../shared/viewContext/context';
import { quietWhileHidden, useShown } from '../../../shared/viewContext/shown';
import { duplicate } from '../actions';
import { COMPOSER_MIN_WIDTH, DEFAULT_SORT, documentColumns } from '../columns';
import { composerQueries, queries } from '../data';
import { documentRows, filterFields, lockedByOther, type DocumentRow } from '../rows';
import { ChangeStatusSheet } from './ChangeStatusSheet';
import { DeleteSheet } from './DeleteSheet';
import { DocumentInspector } from './Inspector';
import { openCreatedDocument } from '../newDocument';
import { NewDocumentSheet } from './NewDocumentSheet';
import '../../../shared/grid/grid.css';
import './composer.css';

const NOUN = ['document', 'documents'] as const;
const rowId = (row: DocumentRow) => row.id;

export interface MenuGates {
  context: AreaContext;
  mayEdit: boolean;
  onChangeStatus: (meta: DocumentMeta) => void;
  onDelete: (meta: DocumentMeta) => void;
}

/** The row menu of one selected document. */
export function documentMenu(rows: readonly DocumentRow[], { context, mayEdit, onChangeStatus, onDelete }: MenuGates): MenuEntry[] {
  if (rows.length !== 1) return [];
  const { meta } = rows[0]!;
  const entries: MenuEntry[] = [{ label: 'Open in Tab', run: () => context.openItem('document', meta.id, meta.title) }];
  if (!mayEdit) return entries;
  if (meta.location !== 'FIRM_DRIVE') entries.push({ label: 'Duplicate', run: () => void duplicate(context.matterId, meta) });
  if (isUserStatus(meta.status)) entries.push({ label: 'Change Status…', run: () => onChangeStatus(meta) });
  entries.push('separator', { label: 'Delete…', danger: true, disabled: lockedByOther(meta), run: () => onDelete(meta) });
  return entries;
}

export function ComposerList({ context }: AreaListProps) {
  const { matterId } = context;
  // Every save of an open document marks the list stale: behind another tab it is read again,
  // and drawn once it is shown.
  const list = useQuery({ ...composerQueries.documents(matterId), ...quietWhileHidden(useShown()) });
  const formats = useQuery(composerQueries.formats(matterId)).data;
  const practiceArea = useQuery(queries.matter(matterId)).data?.practiceArea;
  const [creating, setCreating] = useState(false);
  const [statusOf, setStatusOf] = useState<DocumentMeta | null>(null);
  const [deleting, setDeleting] = useState<DocumentMeta | null>(null);
  const [select, setSelect] = useState<{ id: string } | null>(null);
  const mayEdit = context.can('composer.edit') && !context.readOnly;

  const items = list.data?.items;
  const all = useMemo(() => documentRows(items ?? [], formats ?? [], practiceArea), [items, formats, practiceArea]);
  const view = useListView(all, filterFields, context.inspector);
  const total = list.data?.total ?? all.length;

  const menuItems = useCallback(
    (chosen: DocumentRow[]) => documentMenu(chosen, { context, mayEdit, onChangeStatus: setStatusOf, onDelete: setDeleting }),
    [context, mayEdit],
  );
  const openWindow = (row: DocumentRow) => context.openWindow('document', row.id, row.meta.title);

  return (
    <ListView
      host={context}
      view={view}
      read={readOf(list)}
      className="cm-list"
      inspectorBeside="grid"
      title="Composer"
      total={total}
      buttons={
        mayEdit && (
          <button type="button" className="btn" onClick={() => setCreating(true)}>
            <FilePlus2 aria-hidden />
            New Document
          </button>
        )
      }
      grid={{
        rowId,
        columns: documentColumns,
        defaultSort: DEFAULT_SORT,
        label: 'Documents',
        empty: 'No documents yet',
        // A document opens in the composer's own window, whichever way it is opened.
        onOpen: openWindow,
        menuItems,
        noun: NOUN,
        minWidth: COMPOSER_MIN_WIDTH,
        select,
      }}
      open={(row) => ({ kind: 'document', id: row.id, title: row.meta.title })}
      inspector={(shownRow) => {
        // The inspector shows the row as the list has it now, not as it was selected.
        const current = all.find((row) => row.id === shownRow.id) ?? shownRow;
        return (
          <DocumentInspector
            context={context}
            row={current}
            mayEdit={mayEdit}
            onOpen={() => openWindow(current)}
            onDelete={() => setDeleting(current.meta)}
          />
        );
      }}
    >
      {creating && (
        <NewDocumentSheet
          context={context}
          onClose={() => setCreating(false)}
          onCreated={(meta) => {
            setSelect({ id: meta.id });
            openCreatedDocument(context, meta, currentBackendKind());
          }}
        />
      )}
      {statusOf && <ChangeStatusSheet matterId={matterId} meta={statusOf} onClose={() => setStatusOf(null)} />}
      {deleting && <DeleteSheet matterId={matterId} meta={deleting} onClose={() => setDeleting(null)} />}
    </ListView>
  );
}
