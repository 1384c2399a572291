// The review queue: the suggestions waiting for a person, with Accept and Reject for those who
// may review them. Held suggestions cannot be accepted until they are released.
import { useQuery } from '@tanstack/react-query';
import type { KeyboardEvent } from 'react';

import type { AreaListProps } from '../../../shared/viewContext/context';
import type { MenuEntry } from '../../../shared/grid';
import { ListView, useListView } from '../../../shared/listView';
import { readOf } from '../../../shared/readFailed';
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

export function ReviewList({ context }: AreaListProps) {
  const { matterId } = context;
  const pending = useQuery(pendingQuery(matterId));
  const view = useListView(pending.data?.items ?? NO_SUGGESTIONS, suggestionFilterFields, context.inspector);
  const { selected } = view;
  const mayReview = context.can('suggestion.review') && !context.readOnly;
  const accept = (chosen: SuggestionView[]) => void decideSuggestions(matterId, chosen, 'accept');
  const reject = (chosen: SuggestionView[]) => void decideSuggestions(matterId, chosen, 'reject');
  const takers = acceptable(selected);

  const onKey = (event: KeyboardEvent<HTMLDivElement>) => {
    if (event.key !== 'Enter' || !(event.metaKey || event.ctrlKey) || !mayReview || takers.length === 0) return;
    // In the filter field the keys belong to the field.
    if (event.target instanceof HTMLInputElement || event.target instanceof HTMLTextAreaElement) return;
    event.preventDefault();
    event.stopPropagation();
    accept(selected);
  };

  return (
    <ListView
      host={context}
      view={view}
      read={readOf(pending)}
      title="Review queue"
      total={pending.data?.total}
      onKeyDownCapture={onKey}
      buttons={
        mayReview &&
        takers.length > 0 && (
          <>
            <button type="button" className="btn primary" onClick={() => accept(selected)}>
              {acceptLabel(takers.length)}
            </button>
            <button type="button" className="btn" onClick={() => reject(takers)}>
              Reject
            </button>
          </>
        )
      }
      grid={{
        label: 'Review queue',
        rowId: (row) => row.id,
        columns: REVIEW_COLUMNS,
        defaultSort: { key: 'proposed', direction: 'desc' },
        empty: EMPTY_QUEUE,
        onOpen: (row) => {
          if (row.document) context.openItem('evidence', row.document.id, row.document.label);
        },
        menuItems: mayReview ? (chosen) => reviewMenu(chosen, accept, reject) : undefined,
        noun: ['waiting', 'waiting'],
        minWidth: 640,
      }}
      inspector={(row) => (
        <ReviewInspector context={context} row={row} mayReview={mayReview} onAccept={() => accept([row])} onReject={() => reject([row])} />
      )}
    />
  );
}

const NO_SUGGESTIONS: SuggestionView[] = [];
const suggestionFilterFields = (row: SuggestionView) => [row.title, row.kindLabel, row.kind, row.agentName, row.rationale];
