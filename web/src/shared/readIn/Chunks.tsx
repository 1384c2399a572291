// A long list of findings drawn in chunks. The browser tracks every element that is left out of
// layout while out of view, at a cost in each frame, so the list gives it a few chunks to track
// rather than one element per row; and a chunk is redrawn only when one of its own rows changed.
import { memo, type ComponentType } from 'react';

interface ChunkProps<T> {
  rows: readonly T[];
  from: number;
  /** Rows per chunk. */
  size: number;
  Row: ComponentType<{ row: T }>;
  keyOf: (row: T) => string | number;
}

function ChunkRows<T>({ rows, from, size, Row, keyOf }: ChunkProps<T>) {
  return (
    <div className="ri-chunk">
      {rows.slice(from, from + size).map((row) => (
        <Row key={keyOf(row)} row={row} />
      ))}
    </div>
  );
}

function sameRows<T>(before: ChunkProps<T>, after: ChunkProps<T>): boolean {
  if (before.from !== after.from || before.size !== after.size || before.Row !== after.Row || before.keyOf !== after.keyOf) {
    return false;
  }
  for (let at = before.from; at < before.from + before.size; at += 1) {
    if (before.rows[at] !== after.rows[at]) return false;
  }
  return true;
}

const Chunk = memo(ChunkRows, sameRows) as typeof ChunkRows;

/**
 * `rows` in chunks of `size`; `Row` (memoised) and `keyOf` should keep their identity from render
 * to render. A row inserted in the middle moves one row into each later chunk, which redraws it.
 */
export function Chunks<T>({ rows, size, Row, keyOf }: Omit<ChunkProps<T>, 'from'>) {
  const starts: number[] = [];
  for (let from = 0; from < rows.length; from += size) starts.push(from);
  return starts.map((from) => <Chunk key={from} rows={rows} from={from} size={size} Row={Row} keyOf={keyOf} />);
}
