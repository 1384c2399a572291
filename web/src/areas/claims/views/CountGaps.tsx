// A count's Gaps sub-tab and the gaps' menu.
import type { AreaContext } from '../../../shared/viewContext/context';
import { copyText } from '../../../shared/clipboard';
import { NONE } from '../../../shared/format/format';
import type { Column, MenuEntry } from '../../../shared/grid';
import { setGapStatus } from '../../../shared/gapStatus';
import type { CountDetailView, GapView } from '../data';
import { LabelPill, Pill } from './parts';
import type { WorkStatus } from '../../../service/contract';
import { COUNT_GAP_KINDS as GAP_KINDS, SEVERITIES, severityRank, WORK_STATUSES } from '../../../service/contract/labels';
import { canEditGaps, elementNames, TabGrid } from './countParts';

const GAP_ACTIONS: ReadonlyArray<[string, WorkStatus]> = [
  ['Mark Resolved', 'RESOLVED'],
  ['Mark In Progress', 'IN_PROGRESS'],
  ['Won’t Fix', 'WONT_FIX'],
  ['Reopen', 'OPEN'],
];

export function gapMenu(matterId: string, rows: readonly GapView[], editable: boolean): MenuEntry[] {
  const entries: MenuEntry[] = [];
  if (editable) {
    for (const [label, status] of GAP_ACTIONS) {
      entries.push({
        label,
        disabled: rows.every((gap) => gap.status === status),
        run: () => void setGapStatus(matterId, rows, status),
      });
    }
    entries.push('separator');
  }
  entries.push({ label: 'Copy Gap', run: () => void copyText(rows.map((gap) => gap.title).join('\n')) });
  return entries;
}

export function GapsTab({
  context,
  count,
  gaps,
  onSelect,
}: {
  context: AreaContext;
  count: CountDetailView;
  gaps: readonly GapView[];
  onSelect: (id: string | null) => void;
}) {
  const columns: ReadonlyArray<Column<GapView>> = [
    { key: 'severity', label: 'Severity', width: '90px', cell: (row) => <LabelPill value={SEVERITIES[row.severity]} />, sort: (row) => severityRank(row.severity) },
    { key: 'gap', label: 'Gap', width: '1.6fr', cell: (row) => row.title, sort: (row) => row.title },
    { key: 'kind', label: 'Kind', width: '140px', cell: (row) => GAP_KINDS[row.kind], sort: (row) => GAP_KINDS[row.kind] },
    { key: 'element', label: 'Element', width: '1fr', cell: (row) => (row.elementId ? elementNames(count, [row.elementId]) : NONE) },
    { key: 'next', label: 'Next step', width: '1fr', cell: (row) => row.suggestedAction || NONE },
    { key: 'source', label: 'Source', width: '110px', cell: (row) => (row.aiGenerated ? <Pill tone="violet">Needs review</Pill> : 'Counsel') },
    { key: 'status', label: 'Status', width: '100px', cell: (row) => <LabelPill value={WORK_STATUSES[row.status]} />, sort: (row) => WORK_STATUSES[row.status].label },
  ];
  return (
    <TabGrid
      label="Gaps"
      rows={gaps}
      columns={columns}
      defaultSort={{ key: 'severity', direction: 'asc' }}
      empty="No gaps"
      onSelectionChange={(rows) => rows[0] && onSelect(rows[0].elementId)}
      menuItems={(rows) => gapMenu(context.matterId, rows, canEditGaps(context))}
    />
  );
}
