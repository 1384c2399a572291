// The Pleadings area's list: the pleadings, the complaint's matrix with the answer's responses,
// and the responses across answers, each a tab of its own under one toolbar.
import { useQuery } from '@tanstack/react-query';
import { ScrollText } from 'lucide-react';
import { useCallback, useEffect, useMemo, useState } from 'react';

import type { ResponseKind } from '../../../service/contract';
import { openWays } from '../../../shared/listView';
import type { AreaContext, AreaListProps } from '../../../shared/viewContext/context';
import { Select } from '../../../shared/formSheet';
import { formatDate, formatNumber, NONE } from '../../../shared/format/format';
import { filterRows, ListGrid, ListToolbar, SubTabs } from '../../../shared/grid';
import { Inspector, inspectorRow } from '../../../shared/inspector';
import { isRead, ReadFailed, readOf } from '../../../shared/readFailed';
import { rowKey } from '../../../shared/rowKey';
import { useSelected } from '../../../shared/useSelected';
import { PLEADING_COLUMNS } from '../columns';
import { matrixQuery, PLEADING_KINDS, pleadingsQuery, RESPONSE_KINDS, RESPONSE_ORDER, responsesQuery, type PleadingView } from '../data';
import { statusOf } from './listStatus';
import { isFiltered } from './parts';
import { MatrixGrid } from './PleadingMatrix';
import { ResponseGrid } from './PleadingResponses';

type Tab = 'pleadings' | 'matrix' | 'responses';
const BY_FILED = { key: 'filed', direction: 'asc' } as const;

export function PleadingsList({ context }: AreaListProps) {
  const { matterId, setStatus } = context;
  const pleadings = useQuery(pleadingsQuery(matterId));
  const matrix = useQuery(matrixQuery(matterId));
  const responses = useQuery(responsesQuery(matterId));
  const [tab, setTab] = useState<Tab>('pleadings');
  const [filter, setFilter] = useState('');
  const [kind, setKind] = useState<ResponseKind | ''>('');
  useEffect(() => () => setStatus(null), [setStatus]);
  const listRead = readOf(pleadings);
  const read = tab === 'pleadings' ? listRead : readOf(tab === 'matrix' ? matrix : responses);

  const kindsOf = (list: ReadonlyArray<ResponseKind | null>) => {
    const present = RESPONSE_ORDER.filter((value) => list.includes(value));
    return [
      { value: '', label: 'All responses' },
      ...present.map((value) => ({ value, label: `${RESPONSE_KINDS[value].label} (${list.filter((k) => k === value).length})` })),
    ];
  };
  const responseOptions =
    tab === 'matrix'
      ? kindsOf((matrix.data?.rows ?? []).map((row) => row.response))
      : kindsOf((responses.data?.items ?? []).map((row) => row.kind));

  return (
    <div className="list-split">
      <div className="list-view">
        <ListToolbar
          title="Pleadings"
          total={isRead(listRead) ? pleadings.data?.total : undefined}
          inspector={{ shown: context.inspector, toggle: context.toggleInspector }}
          filter={{ value: filter, onChange: setFilter }}
        >
          {tab !== 'pleadings' && (
            <span className="dv-toolbar-select">
              <Select aria-label="Responses" value={kind} options={responseOptions} onChange={(event) => setKind(event.target.value as ResponseKind | '')} />
            </span>
          )}
        </ListToolbar>
        <SubTabs
          tabs={[
            { key: 'pleadings', label: 'Pleadings', count: pleadings.data?.total },
            { key: 'matrix', label: 'Matrix', count: matrix.data?.rows.length },
            { key: 'responses', label: 'Responses', count: responses.data?.total },
          ]}
          active={tab}
          onChange={(key) => {
            setTab(key as Tab);
            setKind('');
          }}
        />
        {read.failed && <ReadFailed error={read.error} onRetry={read.retry} />}
        {!read.failed && tab === 'pleadings' && <PleadingGrid context={context} rows={pleadings.data?.items ?? []} loading={read.loading} filter={filter} />}
        {!read.failed && tab === 'matrix' && <MatrixGrid context={context} matrix={matrix.data} loading={read.loading} filter={filter} kind={kind} />}
        {!read.failed && tab === 'responses' && (
          <ResponseGrid context={context} rows={responses.data?.items ?? []} loading={read.loading} filter={filter} kind={kind} />
        )}
      </div>
    </div>
  );
}

function PleadingGrid({ context, rows, loading, filter }: { context: AreaContext; rows: PleadingView[]; loading: boolean; filter: string }) {
  const [selected, setSelected] = useSelected<PleadingView>();
  const shown = useMemo(() => filterRows(rows, filter, (row) => [row.title, row.filedBy, PLEADING_KINDS[row.kind]]), [rows, filter]);
  const status = useCallback(statusOf(context.setStatus, rows.length, 'pleading'), [context.setStatus, rows.length]);
  const inspected = inspectorRow(context.inspector, selected);
  return (
    <div className="list-split">
      <div className="dv-column">
        <ListGrid
          label="Pleadings"
          rows={shown}
          rowId={rowKey}
          columns={PLEADING_COLUMNS}
          defaultSort={BY_FILED}
          loading={loading}
          filtered={isFiltered(filter)}
          empty="No pleadings"
          {...openWays(context, (row: (typeof shown)[number]) => ({ kind: 'pleading', id: row.id, title: row.title }))}
          onSelectionChange={setSelected}
          setStatus={status}
          minWidth={880}
        />
      </div>
      {inspected && (
        <Inspector
          icon={ScrollText}
          title={inspected.title}
          subtitle={`${inspected.court ?? NONE} · ${inspected.docketNo ?? NONE}`}
          fields={[
            { label: 'Kind', value: PLEADING_KINDS[inspected.kind] },
            { label: 'Filed', value: formatDate(inspected.filedAt) },
            { label: 'Filed by', value: inspected.filedBy ?? NONE },
            { label: 'Paragraphs', value: formatNumber(inspected.paragraphs) },
            { label: 'Responds to', value: inspected.respondsTo?.label ?? NONE },
          ]}
        />
      )}
    </div>
  );
}
