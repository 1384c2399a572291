// The Authority area: Research, Folders, Propositions and the Citation map.
import { useQuery } from '@tanstack/react-query';
import { useCallback, useState } from 'react';

import { authorityQueries } from '../../../shared/authority/data';
import { ListFrame } from '../../../shared/listView';
import { READ_DONE } from '../../../shared/readFailed';
import type { AreaListProps } from '../../../shared/viewContext/context';
import { CitationMapTab } from './CitationMap';
import { FoldersTab } from './Folders';
import { PropositionsTab } from './Propositions';
import { ResearchTab } from './Research';
import { SheetHost, useSheet } from './Sheets';
import './authority.css';

type Tab = 'research' | 'folders' | 'propositions' | 'map';

export function AuthorityView({ context }: AreaListProps) {
  const [tab, setTab] = useState<Tab>('research');
  const [filter, setFilter] = useState('');
  // The shown tab's count, once its rows are read.
  const [count, setCount] = useState<number | null>(null);
  const [sheet, setSheet] = useSheet();
  const folders = useQuery(authorityQueries.folders(context.matterId));
  const propositions = useQuery(authorityQueries.propositions(context.matterId));
  const onCount = useCallback((n: number | null) => setCount(n), []);

  const change = (next: string) => {
    setTab(next as Tab);
    setFilter('');
    setCount(null);
  };

  return (
    <ListFrame
      host={context}
      // Each tab reads its own rows and says why where they fail; the toolbar's total is the shown tab's count, once read.
      read={READ_DONE}
      className="au-view"
      title="Authority"
      total={count ?? undefined}
      inspectable={tab !== 'map'}
      filter={tab === 'research' ? undefined : { value: filter, onChange: setFilter }}
      subTabs={{
        tabs: [
          { key: 'research', label: 'Research' },
          { key: 'folders', label: 'Folders', count: folders.data?.items.length },
          { key: 'propositions', label: 'Propositions', count: propositions.data?.items.length },
          { key: 'map', label: 'Citation map' },
        ],
        active: tab,
        onChange: change,
      }}
      inspectorBeside="grid"
      body={
        <>
          {tab === 'research' && <ResearchTab context={context} openSheet={setSheet} onCount={onCount} />}
          {tab === 'folders' && <FoldersTab context={context} filter={filter} openSheet={setSheet} onCount={onCount} />}
          {tab === 'propositions' && <PropositionsTab context={context} filter={filter} openSheet={setSheet} onCount={onCount} />}
          {tab === 'map' && <CitationMapTab context={context} filter={filter} onCount={onCount} />}
        </>
      }
    >
      <SheetHost context={context} sheet={sheet} onClose={() => setSheet(null)} />
    </ListFrame>
  );
}
