// The Facts area's list, with its inspector and the sheets that add, edit, link and delete facts.
import { useQuery } from '@tanstack/react-query';
import { useMemo, useRef, useState } from 'react';

import { copyText } from '../../../shared/clipboard';
import type { MenuEntry } from '../../../shared/grid';
import { ListView, useListView } from '../../../shared/listView';
import { readOf } from '../../../shared/readFailed';
import type { AreaListProps } from '../../../shared/viewContext/context';
import { rowKey } from '../../../shared/rowKey';
import { FACT_STATUSES } from '../../../service/contract/labels';
import { factColumns } from '../columns';
import { factsQuery, type FactView } from '../data';
import { FactInspector } from './FactInspector';
import { askAboutFact, canEditFacts, FactSheet, type Sheet } from './factParts';

export function FactsList({ context }: AreaListProps) {
  const facts = useQuery(factsQuery(context.matterId));
  const view = useListView(facts.data?.items ?? NO_FACTS, factFilterFields, context.inspector);
  const [sheet, setSheet] = useState<Sheet | null>(null);
  const [added, setAdded] = useState<{ id: string } | null>(null);
  const opener = useRef(context.openItem);
  opener.current = context.openItem;
  const columns = useMemo(() => factColumns((id, code) => opener.current('evidence', id, code)), []);
  const editable = canEditFacts(context);

  const menu = (chosen: FactView[]): MenuEntry[] => {
    const one = chosen.length === 1 ? chosen[0]! : null;
    const entries: MenuEntry[] = [];
    if (one && editable) {
      entries.push(
        { label: 'Edit Fact…', run: () => setSheet({ kind: 'edit', id: one.id }) },
        { label: 'Link Evidence…', run: () => setSheet({ kind: 'evidence', id: one.id }) },
        { label: 'Link Witness…', run: () => setSheet({ kind: 'witness', id: one.id }) },
      );
    }
    if (one && context.can('assistant.panel')) entries.push({ label: 'Ask AI About This', shortcut: '⌘J', run: () => askAboutFact(context, one) });
    if (one && editable) entries.push('separator', { label: 'Delete Fact…', danger: true, run: () => setSheet({ kind: 'delete', id: one.id }) });
    if (entries.length > 0) entries.push('separator');
    entries.push({
      label: chosen.length === 1 ? 'Copy Fact' : `Copy ${chosen.length} Facts`,
      run: () => void copyText(chosen.map((row) => `Fact ${row.number}: ${row.statement}`).join('\n')),
    });
    return entries;
  };

  return (
    <ListView
      host={context}
      view={view}
      read={readOf(facts)}
      title="Facts"
      total={facts.data?.total}
      buttons={
        editable && (
          <button type="button" className="btn" onClick={() => setSheet({ kind: 'add' })}>
            Add fact
          </button>
        )
      }
      grid={{
        label: 'Facts',
        rowId: rowKey,
        columns,
        defaultSort: { key: 'fact', direction: 'asc' },
        empty: 'No facts yet',
        menuItems: menu,
        noun: ['fact', 'facts'],
        minWidth: 860,
        select: added,
      }}
      open={(row) => ({ kind: 'fact', id: row.id, title: `Fact ${row.number}` })}
      inspector={(fact) => <FactInspector context={context} fact={fact} onSheet={setSheet} />}
    >
      {sheet && <FactSheet context={context} sheet={sheet} onClose={() => setSheet(null)} onAdded={(id) => setAdded({ id })} />}
    </ListView>
  );
}

const NO_FACTS: FactView[] = [];

function factFilterFields(row: FactView) {
  return [
    `fact ${row.number}`,
    row.statement,
    FACT_STATUSES[row.status].label,
    ...row.evidence.map((link) => link.code),
    ...row.witnesses.map((link) => link.name),
  ];
}
