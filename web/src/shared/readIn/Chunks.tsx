// A long list of findings drawn in chunks. The browser tracks every element that is left out of
// layout while out of view, at a cost in each frame, so the list gives it a few chunks to track
// rather than one element per row; and a chunk is redrawn only when one of its own rows changed.
import { memo, useLayoutEffect, useRef, type ComponentType } from 'react';

type Key = string | number;

interface ChunkProps<T> {
  rows: readonly T[];
  from: number;
  to: number;
  Row: ComponentType<{ row: T }>;
  keyOf: (row: T) => Key;
  heightOf: (row: T) => number;
}

function ChunkRows<T>({ rows, from, to, Row, keyOf, heightOf }: ChunkProps<T>) {
  // Until it is first drawn, a chunk out of view holds the room its rows are likely to take.
  let height = 0;
  for (let at = from; at < to; at += 1) height += heightOf(rows[at]!);
  return (
    <div className="ri-chunk" style={{ containIntrinsicSize: `auto ${Math.round(height)}px` }}>
      {rows.slice(from, to).map((row) => (
        <Row key={keyOf(row)} row={row} />
      ))}
    </div>
  );
}

/** The same rows in the same order, wherever the chunk now starts in the list. */
function sameRows<T>(before: ChunkProps<T>, after: ChunkProps<T>): boolean {
  const length = before.to - before.from;
  if (after.to - after.from !== length || before.Row !== after.Row || before.keyOf !== after.keyOf || before.heightOf !== after.heightOf) return false;
  for (let at = 0; at < length; at += 1) {
    if (before.rows[before.from + at] !== after.rows[after.from + at]) return false;
  }
  return true;
}

const Chunk = memo(ChunkRows, sameRows) as typeof ChunkRows;

/**
 * Where each chunk starts: at the first row, at every row that began a chunk before, and halfway
 * through a chunk that has grown to twice `size` rows.
 */
function chunkStarts<T>(rows: readonly T[], size: number, keyOf: (row: T) => Key, heads: ReadonlySet<Key>): number[] {
  const starts = rows.length > 0 ? [0] : [];
  let from = 0;
  for (let at = 1; at < rows.length; at += 1) {
    if (heads.has(keyOf(rows[at]!))) {
      from = at;
      starts.push(at);
    } else if (at - from === 2 * size) {
      from += size;
      starts.push(from);
    }
  }
  return starts;
}

/**
 * `rows` in chunks of `size` to twice that; `Row` (memoised), `keyOf` and `heightOf` (a row's
 * likely height in pixels) should keep their identity from render to render. A chunk keeps its
 * rows as others are added around it, so a row inserted in the middle of a long list redraws only
 * the chunk it joins.
 */
export function Chunks<T>({ rows, size, Row, keyOf, heightOf }: Omit<ChunkProps<T>, 'from' | 'to'> & { size: number }) {
  const heads = useRef<ReadonlySet<Key>>(new Set());
  const starts = chunkStarts(rows, size, keyOf, heads.current);
  const drawnHeads = starts.map((at) => keyOf(rows[at]!));
  useLayoutEffect(() => {
    heads.current = new Set(drawnHeads);
  });
  return starts.map((from, at) => (
    <Chunk key={drawnHeads[at]} rows={rows} from={from} to={starts[at + 1] ?? rows.length} Row={Row} keyOf={keyOf} heightOf={heightOf} />
  ));
}
