// The Disclosures area's list: the disclosures, and every person and document they name, each a
// tab of its own under one toolbar and one filter.
import { useQueries, useQuery } from '@tanstack/react-query';
import { FileCheck2 } from 'lucide-react';
import { useMemo, useState } from 'react';

import { formatDate, formatNumber, NONE } from '../../../shared/format/format';
import type { MenuEntry } from '../../../shared/grid';
import { Inspector } from '../../../shared/inspector';
import { ListFrame, ListRows, useListView } from '../../../shared/listView';
import { readOf } from '../../../shared/readFailed';
import { rowKey } from '../../../shared/rowKey';
import type { AreaListProps } from '../../../shared/viewContext/context';
import { exportDisclosure } from '../actions';
import { DISCLOSURE_COLUMNS } from '../columns';
import { disclosureKind, disclosureQuery, disclosuresQuery, type DisclosureView } from '../data';
import { DocumentsGrid } from './DisclosedDocuments';
import { PeopleGrid } from './DisclosedPeople';
import { BY_SERVED, directionText, disclosedRows, money, type DisclosedTab } from './disclosureRows';

type ListTab = 'disclosures' | 'people' | 'documents';

export function DisclosuresList({ context }: AreaListProps) {
  const { matterId } = context;
  const list = useQuery(disclosuresQuery(matterId));
  const [tab, setTab] = useState<ListTab>('disclosures');
  const filter = useState('');
  const disclosures = list.data?.items ?? NO_DISCLOSURES;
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
  // The people and documents come from each disclosure's own read, after the list's.
  const listRead = readOf(list);
  const read = tab === 'disclosures' ? listRead : readOf(list, ...details);
  const shown = { context, read, filter };

  return (
    <ListFrame
      host={context}
      read={listRead}
      title="Disclosures"
      total={list.data?.total}
      filter={{ value: filter[0], onChange: filter[1] }}
      subTabs={{
        tabs: [
          { key: 'disclosures', label: 'Disclosures', count: disclosures.length },
          { key: 'people', label: 'People' },
          { key: 'documents', label: 'Documents' },
        ],
        active: tab,
        onChange: (key) => setTab(key as ListTab),
      }}
      inspectorBeside="grid"
      body={
        tab === 'disclosures' ? (
          <DisclosureGrid rows={disclosures} {...shown} />
        ) : tab === 'people' ? (
          <PeopleGrid rows={people} {...shown} />
        ) : (
          <DocumentsGrid rows={documents} {...shown} />
        )
      }
    />
  );
}

const NO_DISCLOSURES: DisclosureView[] = [];

const disclosureFilterFields = (row: DisclosureView) => [row.title, row.party];

function DisclosureGrid({ context, rows, read, filter }: DisclosedTab<DisclosureView>) {
  const view = useListView(rows, disclosureFilterFields, context.inspector, filter);
  const menu = (chosen: DisclosureView[]): MenuEntry[] => {
    const one = chosen.length === 1 ? chosen[0]! : null;
    return one && context.can('disclosure.export') ? [{ label: 'Export…', run: () => void exportDisclosure(context.matterId, one) }] : [];
  };
  return (
    <>
      <ListRows
        host={context}
        view={view}
        read={read}
        grid={{
          label: 'Disclosures',
          rowId: rowKey,
          columns: DISCLOSURE_COLUMNS,
          defaultSort: BY_SERVED,
          empty: 'No disclosures',
          menuItems: menu,
          minWidth: 860,
        }}
        open={(row) => ({ kind: 'disclosure', id: row.id, title: row.title })}
      />
      {view.inspected && <DisclosureInspector disclosure={view.inspected} />}
    </>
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
