// The Pleadings area's list: the pleadings, the complaint's matrix with the answer's responses,
// and the responses across answers, each a tab of its own under one toolbar.
import { useQuery } from '@tanstack/react-query';
import { ScrollText } from 'lucide-react';
import { useState } from 'react';

import type { ResponseKind } from '../../../service/contract';
import { PLEADING_KINDS, RESPONSE_KINDS, RESPONSE_ORDER } from '../../../service/contract/labels';
import { Select } from '../../../shared/formSheet';
import { formatDate, formatNumber, NONE } from '../../../shared/format/format';
import { Inspector } from '../../../shared/inspector';
import { ListFrame, ListRows, useListView } from '../../../shared/listView';
import { readOf } from '../../../shared/readFailed';
import { rowKey } from '../../../shared/rowKey';
import type { AreaListProps } from '../../../shared/viewContext/context';
import { PLEADING_COLUMNS } from '../columns';
import { matrixQuery, pleadingsQuery, responsesQuery, type PleadingView } from '../data';
import { MatrixGrid } from './PleadingMatrix';
import type { PleadingsTab } from './pleadingParts';
import { ResponseGrid } from './PleadingResponses';

type Tab = 'pleadings' | 'matrix' | 'responses';
const BY_FILED = { key: 'filed', direction: 'asc' } as const;

export function PleadingsList({ context }: AreaListProps) {
  const { matterId } = context;
  const pleadings = useQuery(pleadingsQuery(matterId));
  const matrix = useQuery(matrixQuery(matterId));
  const responses = useQuery(responsesQuery(matterId));
  const [tab, setTab] = useState<Tab>('pleadings');
  const filter = useState('');
  const [kind, setKind] = useState<ResponseKind | ''>('');
  const listRead = readOf(pleadings);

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
    <ListFrame
      host={context}
      read={listRead}
      title="Pleadings"
      total={pleadings.data?.total}
      filter={{ value: filter[0], onChange: filter[1] }}
      buttons={
        tab !== 'pleadings' && (
          <span className="dv-toolbar-select">
            <Select aria-label="Responses" value={kind} options={responseOptions} onChange={(event) => setKind(event.target.value as ResponseKind | '')} />
          </span>
        )
      }
      subTabs={{
        tabs: [
          { key: 'pleadings', label: 'Pleadings', count: pleadings.data?.total },
          { key: 'matrix', label: 'Matrix', count: matrix.data?.rows.length },
          { key: 'responses', label: 'Responses', count: responses.data?.total },
        ],
        active: tab,
        onChange: (key) => {
          setTab(key as Tab);
          setKind('');
        },
      }}
      inspectorBeside="grid"
      body={
        tab === 'pleadings' ? (
          <PleadingGrid context={context} rows={pleadings.data?.items ?? NO_PLEADINGS} read={listRead} filter={filter} />
        ) : tab === 'matrix' ? (
          <MatrixGrid context={context} matrix={matrix.data} read={readOf(matrix)} filter={filter} kind={kind} />
        ) : (
          <ResponseGrid context={context} rows={responses.data?.items ?? []} read={readOf(responses)} filter={filter} kind={kind} />
        )
      }
    />
  );
}

const NO_PLEADINGS: PleadingView[] = [];

const pleadingFilterFields = (row: PleadingView) => [row.title, row.filedBy, PLEADING_KINDS[row.kind]];

function PleadingGrid({ context, rows, read, filter }: PleadingsTab & { rows: PleadingView[] }) {
  const view = useListView(rows, pleadingFilterFields, context.inspector, filter);
  const inspected = view.inspected;
  return (
    <>
      <ListRows
        host={context}
        view={view}
        read={read}
        grid={{
          label: 'Pleadings',
          rowId: rowKey,
          columns: PLEADING_COLUMNS,
          defaultSort: BY_FILED,
          empty: 'No pleadings',
          noun: ['pleading', 'pleadings'],
          minWidth: 880,
        }}
        open={(row) => ({ kind: 'pleading', id: row.id, title: row.title })}
      />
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
    </>
  );
}
