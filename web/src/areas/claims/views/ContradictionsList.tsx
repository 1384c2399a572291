// The Contradictions area's list, with its inspector and the sheet that records counsel's decision.
import { useQuery } from '@tanstack/react-query';
import { useState } from 'react';

import type { ContradictionStatus } from '../../../service/contract';
import { queryClient } from '../../../service/queryClient';
import { CONTRADICTION_STATUSES } from '../../../service/contract/labels';
import { copyText } from '../../../shared/clipboard';
import type { MenuEntry } from '../../../shared/grid';
import { ListView, useListView } from '../../../shared/listView';
import { readOf } from '../../../shared/readFailed';
import type { AreaContext, AreaListProps } from '../../../shared/viewContext/context';
import { rowKey } from '../../../shared/rowKey';
import { decideContradiction } from '../actions';
import { CONTRADICTION_COLUMNS } from '../columns';
import { contradictionQuery, contradictionsQuery, type ContradictionDetailView, type ContradictionView } from '../data';
import { ContradictionInspector } from './ContradictionInspector';
import { DecideForm } from './IssueForms';
import { canResolve } from './issueParts';
import { contradictionTitle } from './issueText';

type Deciding = { contradiction: ContradictionView & { attorneyNote: string | null }; preset?: ContradictionStatus };

function DecideSheet({ context, deciding, onClose }: { context: AreaContext; deciding: Deciding; onClose: () => void }) {
  const detail = useQuery(contradictionQuery(context.matterId, deciding.contradiction.id));
  if (!detail.data) return null;
  return <DecideForm matterId={context.matterId} contradiction={detail.data} preset={deciding.preset} onClose={onClose} />;
}

export function ContradictionsList({ context }: AreaListProps) {
  const list = useQuery(contradictionsQuery(context.matterId));
  const view = useListView(list.data?.items ?? NO_CONTRADICTIONS, contradictionFilterFields, context.inspector);
  const [deciding, setDeciding] = useState<Deciding | null>(null);

  const menu = (chosen: ContradictionView[]): MenuEntry[] => {
    const entries: MenuEntry[] = [];
    const one = chosen.length === 1 ? chosen[0]! : null;
    if (one && canResolve(context)) {
      const decide = (preset: ContradictionStatus) => () => setDeciding({ contradiction: { ...one, attorneyNote: null }, preset });
      entries.push(
        { label: 'Mark Explained…', disabled: one.status === 'EXPLAINED', run: decide('EXPLAINED') },
        { label: 'Mark Confirmed…', disabled: one.status === 'CONFIRMED', run: decide('CONFIRMED') },
        { label: 'Dismiss…', disabled: one.status === 'DISMISSED', run: decide('DISMISSED') },
      );
      if (one.status !== 'OPEN') {
        entries.push({ label: 'Reopen', run: () => void reopenContradiction(context, one) });
      }
      entries.push('separator');
    }
    entries.push({
      label: 'Copy Statements',
      run: () => void copyText(chosen.map((row) => `${row.code}\nA: ${row.statementA}\nB: ${row.statementB}`).join('\n\n')),
    });
    return entries;
  };

  return (
    <ListView
      host={context}
      view={view}
      read={readOf(list)}
      title="Contradictions"
      total={list.data?.total}
      grid={{
        label: 'Contradictions',
        rowId: rowKey,
        columns: CONTRADICTION_COLUMNS,
        defaultSort: { key: 'code', direction: 'asc' },
        empty: 'None recorded',
        menuItems: menu,
        noun: ['contradiction', 'contradictions'],
        minWidth: 860,
      }}
      open={(row) => ({ kind: 'contradiction', id: row.id, title: row.code, longTitle: contradictionTitle(row) })}
      inspector={(inspected) => (
        <ContradictionInspector
          context={context}
          row={inspected}
          onDecide={(full) => setDeciding({ contradiction: full })}
        />
      )}
    >
      {deciding && <DecideSheet context={context} deciding={deciding} onClose={() => setDeciding(null)} />}
    </ListView>
  );
}

const NO_CONTRADICTIONS: ContradictionView[] = [];

function contradictionFilterFields(row: ContradictionView) {
  return [row.code, row.statementA, row.statementB, CONTRADICTION_STATUSES[row.status].label, ...row.people.map((person) => person.name)];
}

async function reopenContradiction(context: AreaContext, row: { id: string; code: string; status: ContradictionStatus }) {
  // Undo puts the note back, so the former note is read first.
  const detail = await contradictionQueryData(context, row.id);
  return decideContradiction(context.matterId, { ...row, attorneyNote: detail?.attorneyNote ?? null }, 'OPEN', null);
}

async function contradictionQueryData(context: AreaContext, id: string): Promise<ContradictionDetailView | null> {
  try {
    return await queryClient.fetchQuery(contradictionQuery(context.matterId, id));
  } catch {
    return null;
  }
}
