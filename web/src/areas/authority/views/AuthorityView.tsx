// The Authority area: Research, Folders, Propositions and the Citation map.
import { useQuery } from '@tanstack/react-query';
import { useCallback, useState } from 'react';

import { ListToolbar, SubTabs } from '../../../shared/grid';
import type { AreaListProps } from '../../../shared/viewContext/context';
import { authorityQueries } from '../../../shared/authority/data';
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
    <div className="list-view au-view">
      <ListToolbar
        title="Authority"
        total={count ?? undefined}
        inspector={tab === 'map' ? undefined : { shown: context.inspector, toggle: context.toggleInspector }}
        filter={tab === 'research' ? undefined : { value: filter, onChange: setFilter }}
      />
      <SubTabs
        tabs={[
          { key: 'research', label: 'Research' },
          { key: 'folders', label: 'Folders', count: folders.data?.items.length },
          { key: 'propositions', label: 'Propositions', count: propositions.data?.items.length },
          { key: 'map', label: 'Citation map' },
        ]}
        active={tab}
        onChange={change}
      />
      {tab === 'research' && <ResearchTab context={context} openSheet={setSheet} onCount={onCount} />}
      {tab === 'folders' && <FoldersTab context={context} filter={filter} openSheet={setSheet} onCount={onCount} />}
      {tab === 'propositions' && <PropositionsTab context={context} filter={filter} openSheet={setSheet} onCount={onCount} />}
      {tab === 'map' && <CitationMapTab context={context} filter={filter} onCount={onCount} />}
      <SheetHost context={context} sheet={sheet} onClose={() => setSheet(null)} />
    </div>
  );
}
