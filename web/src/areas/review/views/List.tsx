// The review queue: the suggestions waiting for a person, with Accept and Reject for those who
// may review them. Held suggestions cannot be accepted until they are released.
import { useQuery } from '@tanstack/react-query';
import { useCallback, useMemo, useState, type KeyboardEvent } from 'react';

import type { ListViewProps } from '../../registry/context';
import { filterRows, ListGrid, ListToolbar, type MenuEntry } from '../../../shared/grid';
import { inspectorRow } from '../../../shared/inspector';
import { acceptable, decideSuggestions } from '../actions';
import { REVIEW_COLUMNS } from '../columns';
import { pendingQuery, type SuggestionView } from '../data';
import { ReviewInspector } from './Inspector';
import './review.css';

export const EMPTY_QUEUE = 'Nothing waiting for review';

export function acceptLabel(count: number): string {
  return count > 1 ? `Accept ${count}` : 'Accept';
}

/** The context menu of the chosen suggestions for a reviewer. */
export function reviewMenu(chosen: SuggestionView[], accept: (rows: SuggestionView[]) => void, reject: (rows: SuggestionView[]) => void): MenuEntry[] {
  const takers = acceptable(chosen);
  return [
    { label: acceptLabel(chosen.length), shortcut: '⌘↵', disabled: takers.length === 0, run: () => accept(chosen) },
    { label: chosen.length > 1 ? `Reject ${chosen.length}` : 'Reject', run: () => reject(chosen) },
  ];
}

export function ReviewList({ context }: ListViewProps) {
  const { matterId } = context;
  const pending = useQuery(pendingQuery(matterId));
  const [filter, setFilter] = useState('');
  const [selected, setSelected] = useState<SuggestionView[]>([]);
  const onSelection = useCallback((rows: SuggestionView[]) => {
    setSelected((current) => (current.length === rows.length && current.every((row, at) => row === rows[at]) ? current : rows));
  }, []);
  const rows = useMemo(
    () => filterRows(pending.data?.items ?? [], filter, (row) => [row.title, row.kindLabel, row.kind, row.agentName, row.rationale]),
    [pending.data, filter],
  );
  const mayReview = context.can('suggestion.review') && !context.readOnly;
  const accept = (chosen: SuggestionView[]) => void decideSuggestions(matterId, chosen, 'accept');
  const reject = (chosen: SuggestionView[]) => void decideSuggestions(matterId, chosen, 'reject');
  const takers = acceptable(selected);

  const open = (row: SuggestionView) => {
    if (row.document) context.openItem('evidence', row.document.id, row.document.label);
  };
  const onKey = (event: KeyboardEvent<HTMLDivElement>) => {
    if (event.key !== 'Enter' || !(event.metaKey || event.ctrlKey) || !mayReview || takers.length === 0) return;
    // In the filter field the keys belong to the field.
    if (event.target instanceof HTMLInputElement || event.target instanceof HTMLTextAreaElement) return;
    event.preventDefault();
    event.stopPropagation();
    accept(selected);
  };
  const inspected = inspectorRow(context.inspector, selected);

  return (
    <div className="rv-split">
      <div className="list-view" onKeyDownCapture={onKey}>
        <ListToolbar
          title="Review queue"
          total={pending.data?.total}
          inspector={{ shown: context.inspector, toggle: context.toggleInspector }}
          filter={{ value: filter, onChange: setFilter }}
        >
          {mayReview && takers.length > 0 && (
            <>
              <button type="button" className="btn primary" onClick={() => accept(selected)}>
                {acceptLabel(takers.length)}
              </button>
              <button type="button" className="btn" onClick={() => reject(takers)}>
                Reject
              </button>
            </>
          )}
        </ListToolbar>
        <ListGrid
          label="Review queue"
          rows={rows}
          rowId={(row) => row.id}
          columns={REVIEW_COLUMNS}
          defaultSort={{ key: 'proposed', direction: 'desc' }}
          loading={pending.isPending}
          filtered={filter.trim() !== ''}
          empty={filter.trim() ? 'No matches' : EMPTY_QUEUE}
          onOpen={open}
          menuItems={mayReview ? (chosen) => reviewMenu(chosen, accept, reject) : undefined}
          onSelectionChange={onSelection}
          setStatus={context.setStatus}
          noun={['waiting', 'waiting']}
          minWidth={640}
        />
      </div>
      {inspected && <ReviewInspector context={context} row={inspected} mayReview={mayReview} onAccept={() => accept([inspected])} onReject={() => reject([inspected])} />}
    </div>
  );
}
