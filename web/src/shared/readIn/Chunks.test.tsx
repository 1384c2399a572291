// @vitest-environment jsdom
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

// Capitals stand for rows twice as tall.
const heightOf = (row: Item) => (row.name === row.name.toUpperCase() ? 40 : 20);

function List({ rows }: { rows: readonly Item[] }) {
  return (
    <div>
      <Chunks rows={rows} size={3} Row={Row} keyOf={keyOf} heightOf={heightOf} />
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

  it('shows every row in order, redrawing only the rows that changed or moved to a new chunk', () => {
    const rows = items('abcdefg');
    const { container, rerender } = render(<List rows={rows} />);
    expect(chunks(container)).toEqual(['abc', 'defg']);

    const steps: { to: (before: Item[]) => Item[]; chunks: string[]; drawn: string[] }[] = [
      // Added at the end: only the new row.
      { to: (before) => [...before, { name: 'h' }], chunks: ['abc', 'defgh'], drawn: ['h'] },
      // Inserted in the middle: the chunk it joins keeps its other rows, and no later chunk changes.
      { to: (before) => [...before.slice(0, 4), { name: 'x' }, ...before.slice(4)], chunks: ['abc', 'dxefgh'], drawn: ['x'] },
      // A chunk grown to twice the size is split; the rows of its new second half are drawn anew.
      { to: (before) => [...before, { name: 'i' }], chunks: ['abc', 'dxe', 'fghi'], drawn: ['i', 'f', 'g', 'h'] },
      // Inserted before the first row: a chunk of its own.
      { to: (before) => [{ name: 'Z' }, ...before], chunks: ['Z', 'abc', 'dxe', 'fghi'], drawn: ['Z'] },
      { to: (before) => before.map((row) => (row.name === 'b' ? { name: 'B' } : row)), chunks: ['Z', 'aBc', 'dxe', 'fghi'], drawn: ['B'] },
      { to: (before) => before.slice(0, 3), chunks: ['Z', 'aB'], drawn: [] },
    ];
    let current = rows;
    for (const step of steps) {
      drawn.length = 0;
      current = step.to(current);
      rerender(<List rows={current} />);
      expect(chunks(container)).toEqual(step.chunks);
      expect(shown(container)).toEqual(current.map((row) => row.name));
      expect([...drawn].sort()).toEqual([...step.drawn].sort());
    }
  });

  it('reserves for a chunk not yet drawn the room its own rows are likely to take', () => {
    const { container } = render(<List rows={items('abcDEfg')} />);
    const reserved = [...container.querySelectorAll<HTMLElement>('.ri-chunk')].map((chunk) => chunk.style.containIntrinsicSize);
    expect(reserved).toEqual(['auto 60px', 'auto 120px']);
  });
});
