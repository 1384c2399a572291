import { describe, expect, it } from 'vitest';

import { statusOf } from './listStatus';

describe('a discovery list’s status line', () => {
  it.each([
    ['the grid’s selection as it is', '2 selected', 12, 'set', undefined, '2 selected'],
    ['the list’s own count for the grid’s', '5 sets', 12, 'set', undefined, '12 sets'],
    ['one row in the singular', '1 set', 1, 'set', undefined, '1 set'],
    ['an irregular plural', '3 people', 4, 'person', 'people', '4 people'],
    ['nothing when the grid clears it', null, 4, 'person', 'people', null],
  ])('shows %s', (_name, grid, total, noun, plural, shown) => {
    const lines: Array<string | null> = [];
    statusOf((text) => lines.push(text), total, noun, plural)(grid);
    expect(lines).toEqual([shown]);
  });
});
