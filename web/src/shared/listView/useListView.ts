// A list's own state: the filter's text, the rows it leaves, the rows selected and the one the
// inspector shows.
import { useCallback, useMemo, useState } from 'react';

import { filterRows } from '../grid';
import { inspectorRow } from '../inspector';

export type FilterFields = ReadonlyArray<string | number | null | undefined>;

export interface ListViewState<Row> {
  filter: string;
  setFilter: (text: string) => void;
  /** Whether the filter is set, so that an empty list reads "No matches". */
  filtered: boolean;
  /** The rows the filter leaves. */
  rows: Row[];
  selected: Row[];
  setSelected: (rows: Row[]) => void;
  /** The row the inspector shows: the one selected row while the inspector is shown. */
  inspected: Row | null;
}

/**
 * A filter held above the list: by a toolbar that two lists share, or by the screen around it
 * (whose own field sets it; then the list has no setter of its own).
 */
export type SharedFilter = readonly [text: string, setText?: (text: string) => void];

const ignore = () => {};

export function useListView<Row>(
  all: readonly Row[],
  fields: (row: Row) => FilterFields,
  inspectorShown: boolean,
  shared?: SharedFilter,
): ListViewState<Row> {
  const own = useState('');
  const [filter, setFilter = ignore] = shared ?? own;
  const [selected, setSelectedRows] = useState<Row[]>([]);
  // Kept only when the rows chosen change, so that what is computed from the selection is not
  // computed again for the same rows.
  const setSelected = useCallback((rows: Row[]) => {
    setSelectedRows((current) => (current.length === rows.length && current.every((row, at) => row === rows[at]) ? current : rows));
  }, []);
  // `fields` is usually written inline: the rows follow the list and the text, not its identity.
  const rows = useMemo(() => filterRows(all, filter, fields), [all, filter]);
  return {
    filter,
    setFilter,
    filtered: filter.trim() !== '',
    rows,
    selected,
    setSelected,
    inspected: inspectorRow(inspectorShown, selected),
  };
}
