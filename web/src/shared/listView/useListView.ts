// A list's own state: the filter's text, the rows it leaves, the rows selected and the one the
// inspector shows.
import { useMemo, useState } from 'react';

import { filterRows } from '../grid';
import { inspectorRow } from '../inspector';
import { useSelected } from '../useSelected';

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
 * A filter text the list reads in its own way (a paragraph's "¶ 12"): the rows it leaves, or null
 * where the text is to be found in the rows' filter fields.
 */
export type OwnFilter<Row> = (rows: readonly Row[], text: string) => Row[] | null;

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
  ownFilter?: OwnFilter<Row>,
): ListViewState<Row> {
  const held = useState('');
  const [filter, setFilter = ignore] = shared ?? held;
  const [selected, setSelected] = useSelected<Row>();
  // eslint-disable-next-line react-hooks/exhaustive-deps -- `fields` and `ownFilter` may be written inline: the rows follow the list and the text, not their identity
  const rows = useMemo(() => ownFilter?.(all, filter) ?? filterRows(all, filter, fields), [all, filter]);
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
