import { render } from '@testing-library/react';
import { memo } from 'react';
import { describe, expect, it } from 'vitest';

import { Chunks } from './Chunks';

interface Item {
  name: string;
}

const drawn: string[] = [];

const Row = memo(function Row({ row }: { row: Item }) {
  drawn.push(row.name);
  return <span className="row">{row.name}</span>;
});

const keys = new WeakMap<Item, number>();
let nextKey = 0;
function keyOf(row: Item): number {
  if (!keys.has(row)) keys.set(row, ++nextKey);
  return keys.get(row)!;
}

function List({ rows }: { rows: readonly Item[] }) {
  return (
    <div>
      <Chunks rows={rows} size={3} Row={Row} keyOf={keyOf} />
    </div>
  );
}

function shown(container: HTMLElement): string[] {
  return [...container.querySelectorAll('.row')].map((row) => row.textContent ?? '');
}

function chunks(container: HTMLElement): string[] {
  return [...container.querySelectorAll('.ri-chunk')].map((chunk) => chunk.textContent ?? '');
}

describe('a list in chunks', () => {
  const items = (names: string): Item[] => [...names].map((name) => ({ name }));

  it('shows every row in order, redrawing only the rows that changed or changed chunk', () => {
    const rows = items('abcdefg');
    const { container, rerender } = render(<List rows={rows} />);
    expect(chunks(container)).toEqual(['abc', 'def', 'g']);

    drawn.length = 0;
    const added = [...rows, { name: 'h' }];
    rerender(<List rows={added} />);
    expect(chunks(container)).toEqual(['abc', 'def', 'gh']);
    expect(drawn).toEqual(['h']);

    drawn.length = 0;
    const inserted = [...added.slice(0, 4), { name: 'x' }, ...added.slice(4)];
    rerender(<List rows={inserted} />);
    expect(chunks(container)).toEqual(['abc', 'dxe', 'fgh']);
    // The new row, and the one it pushed into the next chunk.
    expect(drawn).toEqual(['x', 'f']);

    drawn.length = 0;
    const changed = inserted.map((row) => (row.name === 'b' ? { name: 'B' } : row));
    rerender(<List rows={changed} />);
    expect(shown(container)).toEqual([...'aBcdxefgh']);
    expect(drawn).toEqual(['B']);

    drawn.length = 0;
    rerender(<List rows={changed.slice(0, 2)} />);
    expect(chunks(container)).toEqual(['aB']);
    expect(drawn).toEqual([]);
  });
});
