// The review queue's columns.
import { formatDate } from '../../shared/format/format';
import type { Column } from '../../shared/grid';
import { isHeld, type SuggestionView } from './data';

export const REVIEW_COLUMNS: ReadonlyArray<Column<SuggestionView>> = [
  { key: 'title', label: 'Suggestion', width: '1fr', cell: (row) => row.title, sort: (row) => row.title },
  {
    key: 'kind',
    label: 'Kind',
    width: '130px',
    cell: (row) => <span className="pill violet">{row.kindLabel}</span>,
    sort: (row) => row.kindLabel,
  },
  { key: 'agent', label: 'From', width: '150px', text: true, cell: (row) => row.agentName, sort: (row) => row.agentName },
  {
    key: 'held',
    label: 'Held',
    width: '70px',
    cell: (row) => (isHeld(row) ? <span className="pill amber">Held</span> : null),
    sort: (row) => (isHeld(row) ? 1 : 0),
  },
  { key: 'proposed', label: 'Proposed', width: '110px', cell: (row) => formatDate(row.createdAt), sort: (row) => row.createdAt },
];
