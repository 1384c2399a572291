// The Counts area's list: the counts, or all elements, with their inspectors and sheets.
import { useQuery } from '@tanstack/react-query';
import { useState } from 'react';

import type { AreaContext, AreaListProps } from '../../../shared/viewContext/context';
import { copyText } from '../../../shared/clipboard';
import { romanNumeral } from '../../../shared/format/format';
import type { MenuEntry } from '../../../shared/grid';
import { ListView, useListView } from '../../../shared/listView';
import { readOf } from '../../../shared/readFailed';
import { rowKey } from '../../../shared/rowKey';
import { COUNT_COLUMNS } from '../columns';
import { countName, countQuery, countsQuery, elementName, elementsQuery, type CountView, type ElementView } from '../data';
import { AssessForm, EditCountForm } from './CountForms';
import { ALL_ELEMENT_COLUMNS, askAboutCount, canAsk, canAssess, canEditCount, copyElements, countTarget } from './countParts';
import { CountInspector, ElementInspectorFor } from './CountInspector';

export function CountsList({ context }: AreaListProps) {
  const { matterId } = context;
  const [mode, setMode] = useState<'counts' | 'elements'>('counts');
  // One filter for both lists: switching keeps the text.
  const filter = useState('');
  const counts = useQuery(countsQuery(matterId));
  const elements = useQuery({ ...elementsQuery(matterId), enabled: mode === 'elements' });
  const countView = useListView(counts.data?.items ?? NO_COUNTS, countFilterFields, context.inspector, filter);
  const elementView = useListView(elements.data?.items ?? NO_ELEMENTS, elementFilterFields, context.inspector, filter);
  const [editing, setEditing] = useState<CountView | null>(null);
  const [assessing, setAssessing] = useState<ElementView | null>(null);

  const countMenu = (rows: CountView[]): MenuEntry[] => {
    const entries: MenuEntry[] = [];
    const one = rows.length === 1 ? rows[0]! : null;
    if (one && canEditCount(context)) entries.push({ label: 'Edit Count…', run: () => setEditing(one) });
    if (one && canAsk(context)) entries.push({ label: 'Ask AI About This', shortcut: '⌘J', run: () => askAboutCount(context, one) });
    if (entries.length > 0) entries.push('separator');
    entries.push({
      label: rows.length === 1 ? 'Copy Claim' : `Copy ${rows.length} Claims`,
      run: () => void copyText(rows.map((row) => `${countName(row.number, row.title)}: ${row.claimText}`).join('\n')),
    });
    return entries;
  };

  const elementMenu = (rows: ElementView[]): MenuEntry[] => {
    const one = rows.length === 1 ? rows[0]! : null;
    const entries: MenuEntry[] = [];
    if (one && canAssess(context)) entries.push({ label: 'Assess Element…', run: () => setAssessing(one) }, 'separator');
    if (one) entries.push({ label: 'Copy Element', run: () => copyElements([one]) });
    return entries;
  };

  const switcher = (
    <div className="cl-switch" role="group" aria-label="Show">
      <button type="button" aria-pressed={mode === 'counts'} onClick={() => setMode('counts')}>
        Counts
      </button>
      <button type="button" aria-pressed={mode === 'elements'} onClick={() => setMode('elements')}>
        All elements
      </button>
    </div>
  );
  const sheets = (
    <>
      {editing && <EditCountSheet context={context} number={editing.number} onClose={() => setEditing(null)} />}
      {assessing && <AssessSheet context={context} element={assessing} onClose={() => setAssessing(null)} />}
    </>
  );

  return mode === 'counts' ? (
    <ListView
      host={context}
      view={countView}
      read={readOf(counts)}
      title="Counts"
      total={counts.data?.total}
      buttons={switcher}
      grid={{
        label: 'Counts',
        rowId: rowKey,
        columns: COUNT_COLUMNS,
        defaultSort: COUNT_ASC,
        empty: 'No counts yet',
        menuItems: countMenu,
        noun: ['count', 'counts'],
        minWidth: 820,
      }}
      open={countTarget}
      inspector={(count) => <CountInspector context={context} count={count} onEdit={() => setEditing(count)} />}
    >
      {sheets}
    </ListView>
  ) : (
    <ListView
      host={context}
      view={elementView}
      read={readOf(elements)}
      title="All elements"
      total={elements.data?.total}
      buttons={switcher}
      grid={{
        label: 'All elements',
        rowId: rowKey,
        columns: ALL_ELEMENT_COLUMNS,
        defaultSort: COUNT_ASC,
        empty: 'No elements yet',
        menuItems: elementMenu,
        noun: ['element', 'elements'],
        minWidth: 900,
      }}
      open={(row) => countTarget({ number: row.countNumber, title: row.countTitle })}
      inspector={(element) => <ElementInspectorFor context={context} element={element} />}
    >
      {sheets}
    </ListView>
  );
}

const NO_COUNTS: CountView[] = [];

const NO_ELEMENTS: ElementView[] = [];

const COUNT_ASC = { key: 'count', direction: 'asc' } as const;

const countFilterFields = (row: CountView) => [romanNumeral(row.number), row.title, row.assertedAgainst.join('; '), row.claimText];

const elementFilterFields = (row: ElementView) => [row.title, row.statement, row.countTitle, elementName(row.countNumber, row.ordinal)];

function EditCountSheet({ context, number, onClose }: { context: AreaContext; number: number; onClose: () => void }) {
  const detail = useQuery(countQuery(context.matterId, number));
  if (!detail.data) return null;
  return <EditCountForm matterId={context.matterId} number={number} count={detail.data} onClose={onClose} />;
}

function AssessSheet({ context, element, onClose }: { context: AreaContext; element: ElementView; onClose: () => void }) {
  const detail = useQuery(countQuery(context.matterId, element.countNumber));
  const full = detail.data?.elements.find((candidate) => candidate.id === element.id);
  if (!full) return null;
  return <AssessForm matterId={context.matterId} element={full} title={full.title} onClose={onClose} />;
}
