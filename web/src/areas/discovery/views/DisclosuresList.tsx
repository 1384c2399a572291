// The Disclosures area's list: the disclosures, and every person and document they name, each a
// tab of its own under one toolbar and one filter.
import { useQueries, useQuery } from '@tanstack/react-query';
import { FileCheck2 } from 'lucide-react';
import { useCallback, useEffect, useMemo, useState } from 'react';

import { formatDate, formatNumber, NONE } from '../../../shared/format/format';
import { ListGrid, ListToolbar, SubTabs, type MenuEntry } from '../../../shared/grid';
import { Inspector } from '../../../shared/inspector';
import { openWays, useListView } from '../../../shared/listView';
import { isRead, ReadFailed, readOf } from '../../../shared/readFailed';
import type { AreaContext, AreaListProps } from '../../../shared/viewContext/context';
import { rowKey } from '../../../shared/rowKey';
import { exportDisclosure } from '../actions';
import { DISCLOSURE_COLUMNS } from '../columns';
import { disclosureKind, disclosureQuery, disclosuresQuery, type DisclosureView } from '../data';
import { DocumentsGrid } from './DisclosedDocuments';
import { PeopleGrid } from './DisclosedPeople';
import { BY_SERVED, directionText, disclosedRows, money } from './disclosureRows';
import { statusOf } from './listStatus';

type ListTab = 'disclosures' | 'people' | 'documents';

export function DisclosuresList({ context }: AreaListProps) {
  const { matterId, setStatus } = context;
  const list = useQuery(disclosuresQuery(matterId));
  const [tab, setTab] = useState<ListTab>('disclosures');
  const [filter, setFilter] = useState('');
  const disclosures = list.data?.items ?? [];
  const details = useQueries({
    queries: tab === 'disclosures' ? [] : disclosures.map((row) => disclosureQuery(matterId, row.id)),
  });
  // The rows are made again only when a disclosure has been read again, so the grids keep them.
  const stamp = details.map((query) => query.dataUpdatedAt).join();
  const { people, documents } = useMemo(
    () => disclosedRows(details.flatMap((query) => (query.data ? [query.data] : []))),
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [stamp],
  );
  useEffect(() => () => setStatus(null), [setStatus]);
  const changeTab = (key: string) => setTab(key as ListTab);
  // The people and documents come from each disclosure's own read, after the list's.
  const listRead = readOf(list);
  const read = tab === 'disclosures' ? listRead : readOf(list, ...details);

  return (
    <div className="list-split">
      <div className="list-view">
        <ListToolbar
          title="Disclosures"
          total={isRead(listRead) ? list.data?.total : undefined}
          inspector={{ shown: context.inspector, toggle: context.toggleInspector }}
          filter={{ value: filter, onChange: setFilter }}
        />
        <SubTabs
          tabs={[
            { key: 'disclosures', label: 'Disclosures', count: disclosures.length },
            { key: 'people', label: 'People' },
            { key: 'documents', label: 'Documents' },
          ]}
          active={tab}
          onChange={changeTab}
        />
        {read.failed && <ReadFailed error={read.error} onRetry={read.retry} />}
        {!read.failed && tab === 'disclosures' && <DisclosureGrid context={context} rows={disclosures} loading={read.loading} filter={filter} />}
        {!read.failed && tab === 'people' && <PeopleGrid context={context} rows={people} loading={read.loading} filter={filter} />}
        {!read.failed && tab === 'documents' && <DocumentsGrid context={context} rows={documents} loading={read.loading} filter={filter} />}
      </div>
    </div>
  );
}

const disclosureFilterFields = (row: DisclosureView) => [row.title, row.party];

function DisclosureGrid({ context, rows, loading, filter }: { context: AreaContext; rows: DisclosureView[]; loading: boolean; filter: string }) {
  const view = useListView(rows, disclosureFilterFields, context.inspector, [filter]);
  const status = useCallback(statusOf(context.setStatus, rows.length, 'item'), [context.setStatus, rows.length]);
  const menu = (chosen: DisclosureView[]): MenuEntry[] => {
    const one = chosen.length === 1 ? chosen[0]! : null;
    return one && context.can('disclosure.export') ? [{ label: 'Export…', run: () => void exportDisclosure(context.matterId, one) }] : [];
  };
  return (
    <div className="list-split">
      <div className="dv-column">
        <ListGrid
          label="Disclosures"
          rows={view.rows}
          rowId={rowKey}
          columns={DISCLOSURE_COLUMNS}
          defaultSort={BY_SERVED}
          loading={loading}
          filtered={view.filtered}
          empty="No disclosures"
          {...openWays(context, (row: DisclosureView) => ({ kind: 'disclosure', id: row.id, title: row.title }))}
          menuItems={menu}
          onSelectionChange={view.setSelected}
          setStatus={status}
          minWidth={860}
        />
      </div>
      {view.inspected && <DisclosureInspector disclosure={view.inspected} />}
    </div>
  );
}

function DisclosureInspector({ disclosure }: { disclosure: DisclosureView }) {
  return (
    <Inspector
      icon={FileCheck2}
      title={disclosure.title}
      subtitle={`${disclosure.rule} · ${directionText(disclosure)}`}
      fields={[
        { label: 'Party', value: disclosure.party ?? NONE },
        { label: 'Served', value: formatDate(disclosure.servedAt) },
        { label: 'Kind', value: disclosureKind(disclosure) },
        { label: 'People', value: formatNumber(disclosure.people) },
        { label: 'Documents', value: formatNumber(disclosure.documents) },
        { label: 'Damages', value: money(disclosure.damagesTotal) },
        { label: 'Insurance', value: formatNumber(disclosure.insurance) },
      ]}
    />
  );
}
