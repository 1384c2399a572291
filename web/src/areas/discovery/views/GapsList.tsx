// The Gaps area's list: what the case still lacks, with its inspector, its menu and the sheets
// that add, edit and remove a gap (gaps have no item view).
import { useQuery } from '@tanstack/react-query';
import { useState } from 'react';

import { copyText } from '../../../shared/clipboard';
import { ConfirmSheet } from '../../../shared/formSheet';
import { setGapStatus } from '../../../shared/gapStatus';
import type { MenuEntry } from '../../../shared/grid';
import { ListView, useListView } from '../../../shared/listView';
import { Muted } from '../../../shared/Muted';
import { readOf } from '../../../shared/readFailed';
import { rowKey } from '../../../shared/rowKey';
import type { AreaListProps } from '../../../shared/viewContext/context';
import { removeGap } from '../actions';
import { GAP_COLUMNS } from '../columns';
import { GAP_KINDS, GAP_STATUSES } from '../../../service/contract/labels';
import { gapsQuery, isOpen, type GapView } from '../data';
import { GapForm } from './GapForm';
import { GapInspector } from './GapInspector';
import { canDo } from './parts';

const DEFAULT_SORT = { key: 'severity', direction: 'asc' } as const;

function gapFields(row: GapView) {
  return [
    row.title,
    row.description,
    GAP_KINDS[row.kind],
    row.count?.label,
    row.element?.label,
    row.fact?.label,
    row.person?.label,
    ...row.evidence,
  ];
}

export function GapsList({ context }: AreaListProps) {
  const { matterId } = context;
  const gaps = useQuery(gapsQuery(matterId));
  const view = useListView(gaps.data?.items ?? NO_GAPS, gapFields, context.inspector);
  const [editing, setEditing] = useState<GapView | 'new' | null>(null);
  const [removing, setRemoving] = useState<GapView | null>(null);
  const editable = canDo(context, 'gap.edit');

  const menu = (chosen: GapView[]): MenuEntry[] => {
    const entries: MenuEntry[] = [];
    const one = chosen.length === 1 ? chosen[0]! : null;
    if (editable) {
      const active = chosen.filter(isOpen);
      const open = chosen.filter((gap) => gap.status === 'OPEN');
      const closed = chosen.filter((gap) => !isOpen(gap));
      if (active.length > 0) {
        entries.push({
          label: active.length === 1 ? 'Mark Resolved' : `Mark ${active.length} Resolved`,
          run: () => void setGapStatus(matterId, active, 'RESOLVED'),
        });
      }
      if (open.length > 0) entries.push({ label: 'Mark In Progress', run: () => void setGapStatus(matterId, open, 'IN_PROGRESS') });
      if (active.length > 0) entries.push({ label: 'Close Without Fixing', run: () => void setGapStatus(matterId, active, 'WONT_FIX') });
      if (closed.length > 0) {
        entries.push({ label: closed.length === 1 ? 'Reopen' : `Reopen ${closed.length}`, run: () => void setGapStatus(matterId, closed, 'OPEN') });
      }
      entries.push(
        { label: 'Edit Gap…', disabled: !one, run: () => one && setEditing(one) },
        { label: 'Remove Gap…', danger: true, disabled: !one, run: () => one && setRemoving(one) },
        'separator',
      );
    }
    if (one) {
      entries.push(
        {
          label: 'Ask AI About This',
          run: () =>
            context.askAi(
              `How could we close this gap: ${one.title}?`,
              one.fact ? { factId: one.fact.id, label: one.fact.label } : one.count ? { countId: one.count.id, label: one.count.label } : null,
            ),
        },
        'separator',
      );
    }
    entries.push({
      label: chosen.length === 1 ? 'Copy Gap' : `Copy ${chosen.length} Gaps`,
      run: () => void copyText(chosen.map((gap) => gap.title).join('\n')),
    });
    return entries;
  };

  return (
    <ListView
      host={context}
      view={view}
      read={readOf(gaps)}
      title="Gaps"
      total={gaps.data?.total}
      buttons={
        editable && (
          <button type="button" className="btn" onClick={() => setEditing('new')}>
            Add gap
          </button>
        )
      }
      grid={{
        label: 'Gaps',
        rowId: rowKey,
        columns: GAP_COLUMNS,
        defaultSort: DEFAULT_SORT,
        empty: 'No gaps',
        menuItems: menu,
        noun: ['gap', 'gaps'],
        minWidth: 860,
      }}
      inspector={(gap) => <GapInspector context={context} gap={gap} onEdit={() => setEditing(gap)} />}
    >
      {editing && <GapForm context={context} gap={editing === 'new' ? null : editing} onClose={() => setEditing(null)} />}
      {removing && (
        <ConfirmSheet
          title={`Remove “${removing.title}”?`}
          confirmLabel="Remove"
          onCancel={() => setRemoving(null)}
          onConfirm={() => {
            const gap = removing;
            setRemoving(null);
            void removeGap(matterId, gap);
          }}
        >
          <Muted>{`${GAP_STATUSES[removing.status].label} · ${GAP_KINDS[removing.kind]}`}</Muted>
        </ConfirmSheet>
      )}
    </ListView>
  );
}

const NO_GAPS: GapView[] = [];
