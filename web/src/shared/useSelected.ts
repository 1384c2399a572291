// A list's selection as the grid reports it, kept only when the rows chosen change: the grid
// reports its selection again after a refresh or a sort, and what is computed from the selection
// should not be computed again for the same rows.
import { useCallback, useState } from 'react';

export function useSelected<Row>(): [Row[], (rows: Row[]) => void] {
  const [selected, setSelected] = useState<Row[]>([]);
  const update = useCallback((rows: Row[]) => {
    setSelected((current) => (current.length === rows.length && current.every((row, at) => row === rows[at]) ? current : rows));
  }, []);
  return [selected, update];
}
