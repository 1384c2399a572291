// The Research tab: the case-law search (or the case's decisions), its grid and the inspector.
import { Search, X } from 'lucide-react';
import { useEffect, useState } from 'react';

import type { MenuEntry } from '../../../shared/grid';
import { ListRows, useListView, type SharedFilter } from '../../../shared/listView';
import { isRead } from '../../../shared/readFailed';
import type { AreaContext } from '../../../shared/viewContext/context';
import { copyCitations } from '../actions';
import { researchColumns, rowIdOf } from '../columns';
import { authorityGates, type SearchResult } from '../../../shared/authority/data';
import { DecisionInspector } from './DecisionInspector';
import { useDebounced, useResearch } from '../research';
import type { OpenSheet } from './Sheets';
import '../../../shared/listView/listView.css';

// The search is the service's: the rows come found, and the list filters none of them.
const UNFILTERED: SharedFilter = [''];
const NO_FIELDS = () => [];

export function openTitle(row: { shortTitle: string | null; title: string }): string {
  return row.shortTitle ?? row.title;
}

export function ResearchTab({
  context,
  openSheet,
  onCount,
}: {
  context: AreaContext;
  openSheet: (sheet: OpenSheet) => void;
  onCount: (count: number | null) => void;
}) {
  const gates = authorityGates(context.can, context.readOnly);
  const [typed, setTyped] = useState('');
  const query = useDebounced(typed);
  const research = useResearch(context.matterId, query);
  const rows = research.rows as SearchResult[];
  const view = useListView(rows, NO_FIELDS, context.inspector, UNFILTERED);
  const counted = isRead(research.read) ? rows.length : null;
  useEffect(() => onCount(counted), [counted, onCount]);
  const shown = view.inspected;

  const menu = (picked: SearchResult[]): MenuEntry[] => {
    const one = picked.length === 1 ? picked[0]! : null;
    const entries: MenuEntry[] = [];
    if (gates.folderWork) entries.push({ label: 'Save to Folder…', disabled: !one, run: () => one && openSheet({ kind: 'save', decision: one }) });
    if (gates.propositionWork) entries.push({ label: 'Link to Proposition…', disabled: !one, run: () => one && openSheet({ kind: 'link', decision: one }) });
    if (gates.ai) entries.push({ label: 'Ask AI About This', disabled: !one, run: () => one && openSheet({ kind: 'ask', decision: one }) });
    if (entries.length > 0) entries.push('separator');
    entries.push({
      label: picked.length === 1 ? 'Copy Citation' : `Copy ${picked.length} Citations`,
      disabled: picked.length === 0,
      run: () => void copyCitations(picked),
    });
    return entries;
  };

  return (
    <div className="list-split">
      <div className="list-view">
        <div className="au-searchbar">
          <label className="au-search">
            <Search aria-hidden />
            <input
              className="input"
              type="search"
              aria-label="Search case law"
              placeholder="Search case names, citations, text"
              spellCheck={false}
              autoComplete="off"
              value={typed}
              onChange={(event) => setTyped(event.target.value)}
            />
            {typed !== '' && (
              <button type="button" className="icon-btn" aria-label="Clear search" title="Clear search" onClick={() => setTyped('')}>
                <X aria-hidden />
              </button>
            )}
          </label>
          {gates.ai && (
            <button type="button" className="btn" onClick={() => openSheet({ kind: 'research' })}>
              Ask a research question
            </button>
          )}
        </div>
        <ListRows
          // A search and the case's own list sort in their own ways.
          key={research.query === '' ? 'list' : 'search'}
          host={context}
          view={{ ...view, filtered: research.query !== '' }}
          read={research.read}
          grid={{
            rowId: rowIdOf,
            columns: researchColumns,
            defaultSort: research.query === '' ? { key: 'decided', direction: 'desc' } : { key: 'relevance', direction: 'desc' },
            label: 'Authority',
            empty: 'No authority yet',
            minWidth: 900,
            noun: research.query === '' ? ['authority', 'authorities'] : ['result', 'results'],
            menuItems: menu,
          }}
          open={(row) => ({ kind: 'authority', id: row.id, title: openTitle(row), longTitle: row.title })}
        />
      </div>
      {shown && (
        <DecisionInspector
          context={context}
          decision={shown}
          onSave={() => openSheet({ kind: 'save', decision: shown })}
          onLink={() => openSheet({ kind: 'link', decision: shown })}
          onAsk={() => openSheet({ kind: 'ask', decision: shown })}
        />
      )}
    </div>
  );
}
