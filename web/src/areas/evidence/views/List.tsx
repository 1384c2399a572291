// The Evidence area's list: the case's documents and files, with the adding of files, the
// context menu of evidence work and the inspector.
import { useQuery } from '@tanstack/react-query';
import { FilePlus2, ScrollText } from 'lucide-react';
import { useCallback, useRef, useState, type ChangeEvent } from 'react';

import type { EvidenceRow } from '../../../service/contract';
import { localFilesAvailable, pickFiles } from '../../../service/files';
import { AddFilesSheet } from '../../../shared/caseFolder';
import { readInAllowedStore, requestReadIn } from '../../../shared/caseWindow/readIn';
import type { MenuEntry } from '../../../shared/grid';
import { InspectorPanel } from '../../../shared/inspector';
import { ItemReadFailed } from '../../../shared/itemView';
import { ListView, useListView } from '../../../shared/listView';
import { readOf } from '../../../shared/readFailed';
import { useStore } from '../../../shared/valueStore';
import type { AreaContext, AreaListProps } from '../../../shared/viewContext/context';
import { copyCodes, flagItem, markPrivilege, showOnDrive, uploadFromDrive } from '../actions';
import { DEFAULT_SORT, EVIDENCE_MIN_WIDTH, evidenceColumns, filterFields } from '../columns';
import { queries } from '../data';
import { openTitle, READ_IN_TYPES } from '../labels';
import { Details } from './Details';
import { EditSheet } from './EditSheet';
import '../../../shared/grid/grid.css';
import './evidence.css';

const NOUN = ['item', 'items'] as const;
const rowId = (row: EvidenceRow) => row.id;

export interface MenuGates {
  context: AreaContext;
  desktop: boolean;
  readInAllowed: boolean;
  onEdit: (row: EvidenceRow) => void;
}

/** The area's own context-menu items for the selected rows, each behind its gate. */
export function evidenceMenu(rows: readonly EvidenceRow[], { context, desktop, readInAllowed, onEdit }: MenuGates): MenuEntry[] {
  const { matterId, can, readOnly } = context;
  const single = rows.length === 1 ? rows[0]! : undefined;
  const editing = !readOnly;
  const entries: MenuEntry[] = [];
  if (editing && can('evidence.edit') && single) entries.push({ label: 'Edit Details…', run: () => onEdit(single) });
  if (editing && can('privilege.determine') && rows.length > 0) {
    entries.push(
      { label: 'Mark Attorney–Client', run: () => void markPrivilege(matterId, rows, 'ATTORNEY_CLIENT') },
      { label: 'Mark Work Product', run: () => void markPrivilege(matterId, rows, 'ATTORNEY_WORK_PRODUCT') },
      { label: 'Mark Not Privileged', run: () => void markPrivilege(matterId, rows, 'NON_PRIVILEGED') },
    );
  }
  if (editing && can('evidence.flag') && single) {
    entries.push({ label: 'Flag for Attention', run: () => void flagItem(matterId, single) });
  }
  if (single && desktop && single.location === 'FIRM_DRIVE') {
    const path = single.path;
    entries.push({ label: 'Show on Firm Drive', disabled: !path, run: () => path && void showOnDrive(matterId, path) });
    if (editing && can('evidence.upload')) {
      entries.push({ label: 'Upload to Quorvane', run: () => void uploadFromDrive(matterId, single) });
    }
  }
  if (single && readInAllowed && single.location !== 'FIRM_DRIVE' && READ_IN_TYPES.has(single.mimeType)) {
    entries.push({
      label: 'Read In as a Pleading…',
      run: () => requestReadIn({ evidenceId: single.id, title: openTitle(single) }),
    });
  }
  if (single && can('assistant.panel')) {
    entries.push({
      label: 'Ask AI About This',
      shortcut: '⌘J',
      run: () => context.askAi(`What does ${single.code} show?`, { evidenceId: single.id, label: single.code }),
    });
  }
  if (rows.length > 0) {
    if (entries.length > 0) entries.push('separator');
    entries.push({
      label: rows.length === 1 ? 'Copy Code' : `Copy ${rows.length} Codes`,
      run: () => void copyCodes(rows),
    });
  }
  return entries;
}

export function EvidenceList({ context }: AreaListProps) {
  const { matterId } = context;
  const list = useQuery(queries.evidence(matterId));
  const all = list.data?.items;
  const view = useListView(all ?? NO_EVIDENCE, filterFields, context.inspector);
  const [editing, setEditing] = useState<string | null>(null);
  const [adding, setAdding] = useState<string[] | null>(null);
  const fileInput = useRef<HTMLInputElement>(null);
  const readInAllowed = useStore(readInAllowedStore);
  const desktop = localFilesAvailable();

  const total = list.data?.total ?? all?.length ?? 0;
  const mayAdd = !context.readOnly && context.can('evidence.upload');

  const addFiles = async () => {
    if (!desktop) {
      fileInput.current?.click();
      return;
    }
    const paths = await pickFiles();
    if (paths.length > 0) setAdding(paths);
  };
  const onFilesChosen = (event: ChangeEvent<HTMLInputElement>) => {
    const names = [...(event.target.files ?? [])].map((file) => file.name);
    event.target.value = '';
    if (names.length > 0) setAdding(names);
  };

  const menuItems = useCallback(
    (chosen: EvidenceRow[]) =>
      evidenceMenu(chosen, { context, desktop, readInAllowed, onEdit: (row) => setEditing(row.id) }),
    [context, desktop, readInAllowed],
  );

  return (
    <ListView
      host={context}
      view={view}
      read={readOf(list)}
      className="ev-list"
      inspectorBeside="grid"
      title="Evidence"
      total={total}
      buttons={
        <>
          {mayAdd && (
            <button type="button" className="btn" onClick={() => void addFiles()}>
              <FilePlus2 aria-hidden />
              Add files
            </button>
          )}
          {readInAllowed && (
            <button type="button" className="btn" onClick={() => requestReadIn('choose')}>
              <ScrollText aria-hidden />
              Read In a Pleading
            </button>
          )}
        </>
      }
      grid={{
        rowId,
        columns: evidenceColumns,
        defaultSort: DEFAULT_SORT,
        label: 'Evidence',
        empty: 'No evidence yet',
        menuItems,
        noun: NOUN,
        minWidth: EVIDENCE_MIN_WIDTH,
      }}
      open={(row) => ({ kind: 'evidence', id: row.id, title: row.code, longTitle: openTitle(row) })}
      inspector={(row) => <InspectorFor context={context} row={row} onEdit={() => setEditing(row.id)} />}
    >
      {mayAdd && !desktop && (
        <input ref={fileInput} type="file" multiple hidden aria-hidden tabIndex={-1} onChange={onFilesChosen} />
      )}
      {editing && <EditSheet context={context} evidenceId={editing} onClose={() => setEditing(null)} />}
      {adding && <AddFilesSheet matterId={matterId} files={adding} onClose={() => setAdding(null)} />}
    </ListView>
  );
}

const NO_EVIDENCE: EvidenceRow[] = [];

function InspectorFor({ context, row, onEdit }: { context: AreaContext; row: EvidenceRow; onEdit: () => void }) {
  const item = useQuery(queries.evidenceItem(context.matterId, row.id));
  const read = readOf(item);
  if (!item.data) {
    return (
      <InspectorPanel label="Inspector">
        {read.failed ? <ItemReadFailed inline thing="item" read={read} /> : <p className="ev-muted">Opening…</p>}
      </InspectorPanel>
    );
  }
  return <Details context={context} item={item.data} label="Inspector" onEdit={onEdit} />;
}
