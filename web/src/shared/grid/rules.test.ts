import { describe, expect, it } from 'vitest';

import { fitColumns, layoutColumns, partlyShown } from './columns';
import { filterRows } from './filter';
import { placeMenu } from './menuPlacement';
import { click, contextClick, lastSelected, move, NO_SELECTION, selectAll, selectedInOrder, type Selection } from './selection';
import { nextSort, sortRows } from './sort';

describe('fitting columns', () => {
  const columns = [
    { key: 'code', width: '120px' },
    { key: 'title', width: '1fr' },
    { key: 'custodian', width: 'minmax(140px, 1fr)' },
    { key: 'type', width: '100px' },
    { key: 'date', width: '110px' },
    { key: 'size', width: '80px' },
  ];
  const keys = (width: number) => fitColumns(columns, width).map((column) => column.key);

  it.each([
    // 120 + 240 + 140 + 100 + 110 + 80 = 790, plus the 24 px gutter.
    [814, ['code', 'title', 'custodian', 'type', 'date', 'size']],
    [813, ['code', 'title', 'custodian', 'type', 'size']],
    [610, ['code', 'title', 'custodian', 'size']],
    [600, ['code', 'title', 'size']],
    [300, ['code', 'title', 'size']],
    [0, ['code', 'title', 'custodian', 'type', 'date', 'size']],
  ])('at %d px shows %j', (width, shown) => {
    expect(keys(width)).toEqual(shown);
  });
});

describe('fitting columns whose text gives way', () => {
  // The damages list: its basis is free text, its counts, evidence chips and amounts read only whole.
  const columns = [
    { key: 'code', width: '56px' },
    { key: 'item', width: '1fr' },
    { key: 'counts', width: '72px' },
    { key: 'basis', width: '190px', text: true },
    { key: 'evidence', width: '150px' },
    { key: 'amount', width: '136px' },
  ];
  const every = columns.map((column) => column.key);

  it.each([
    // grid width, the list's minimum → the columns shown, their template, the width a sideways scroll lays them out at
    // 56 + 240 + 72 + 190 + 150 + 136 = 844, plus the 24 px gutter: all at their own widths.
    [868, 820, every, '56px 1fr 72px 190px 150px 136px', null],
    // 736 px of room: the basis gives up 108 of the 110 px it can, and nothing is dropped.
    [760, 820, every, '56px 1fr 72px 82px 150px 136px', null],
    // Too little even with the basis at its least: the evidence goes, and the basis has its width back.
    [757, 820, ['code', 'item', 'counts', 'basis', 'amount'], '56px 1fr 72px 190px 136px', null],
    // Beside the inspector only the first, the flexible and the last column stay, whole.
    [460, 820, ['code', 'item', 'amount'], '56px 1fr 136px', null],
    // The flexible column gives way below 240 px before anything scrolls.
    [340, 820, ['code', 'item', 'amount'], '56px 1fr 136px', null],
    // Narrower than what always stays, the list scrolls sideways, laid out at its minimum...
    [300, 820, every, '56px 1fr 72px 166px 150px 136px', 820],
    // ...or, with none, at the least its columns need.
    [300, 0, ['code', 'item', 'amount'], '56px 1fr 136px', 288],
    // Unmeasured, it shows every column at its minimum.
    [0, 820, every, '56px 1fr 72px 190px 150px 136px', 820],
  ])('at %d px with a minimum of %d px shows %j as %s', (width, minimum, shown, template, contentWidth) => {
    const layout = layoutColumns(columns, width, minimum);
    expect(layout.shown.map((column) => column.key)).toEqual(shown);
    expect(layout.template).toBe(template);
    expect(layout.contentWidth).toBe(contentWidth);
  });
});

describe('columns shown in part', () => {
  // Columns 0–56, 56–332, 332–432, 432–544 and 544–720 of a list scrolled sideways.
  const edges = [[0, 56], [56, 332], [332, 432], [432, 544], [544, 720]] as const;
  it.each([
    // what the list shows → each column shown in part, with the pixels shown from its start
    // (0 for one whose start is out of view, or of which too little shows to read)
    [0, 436, [{ place: 3, seen: 0 }]],
    [0, 480, [{ place: 3, seen: 48 }]],
    [0, 432, []],
    [60, 496, [{ place: 1, seen: 0 }, { place: 3, seen: 64 }]],
    [56, 544, []],
    [300, 736, [{ place: 1, seen: 0 }]],
    [0, 1000, []],
    // A column wider than the view can never be whole, so it stays.
    [100, 300, []],
  ])('showing %d–%d px gives %j', (left, right, parts) => {
    expect(partlyShown(edges, left, right)).toEqual(parts);
  });
});

describe('sorting', () => {
  const rows = [
    { id: 'a', n: 3, t: 'Item 10' },
    { id: 'b', n: null, t: 'item 2' },
    { id: 'c', n: 1, t: null },
    { id: 'd', n: 3, t: 'Item 1' },
    { id: 'e', n: undefined, t: '' },
  ];
  const order = (value: (row: (typeof rows)[number]) => string | number | null | undefined, direction: 'asc' | 'desc') =>
    sortRows(rows, value, direction).map((row) => row.id);

  it.each([
    ['numbers ascending, ties in their order, absent last', (r: (typeof rows)[number]) => r.n, 'asc', ['c', 'a', 'd', 'b', 'e']],
    ['numbers descending, absent still last', (r: (typeof rows)[number]) => r.n, 'desc', ['a', 'd', 'c', 'b', 'e']],
    ['text with numeric collation, case ignored', (r: (typeof rows)[number]) => r.t, 'asc', ['d', 'b', 'a', 'c', 'e']],
    ['text descending, absent last', (r: (typeof rows)[number]) => r.t, 'desc', ['a', 'b', 'd', 'c', 'e']],
  ] as const)('%s', (_, value, direction, expected) => {
    expect(order(value, direction)).toEqual(expected);
  });

  it.each([
    [null, 'code', { key: 'code', direction: 'asc' }],
    [{ key: 'code', direction: 'asc' } as const, 'code', { key: 'code', direction: 'desc' }],
    [{ key: 'code', direction: 'desc' } as const, 'code', { key: 'code', direction: 'asc' }],
    [{ key: 'code', direction: 'desc' } as const, 'title', { key: 'title', direction: 'asc' }],
  ])('from %j a click on %s gives %j', (current, key, expected) => {
    expect(nextSort(current, key)).toEqual(expected);
  });
});

describe('selection', () => {
  const order = ['a', 'b', 'c', 'd', 'e'];
  const picked = (state: Selection) => selectedInOrder(state, order);
  const one = click(NO_SELECTION, order, 'b');

  it.each<[string, Selection, string[]]>([
    ['a plain click selects only that row', click(selectAll(order), order, 'c'), ['c']],
    ['Shift extends from the anchor', click(one, order, 'd', { extend: true }), ['b', 'c', 'd']],
    ['Shift upwards too', click(click(NO_SELECTION, order, 'd'), order, 'b', { extend: true }), ['b', 'c', 'd']],
    ['Shift without an anchor selects only the row', click(NO_SELECTION, order, 'c', { extend: true }), ['c']],
    ['Ctrl adds a row', click(one, order, 'd', { toggle: true }), ['b', 'd']],
    ['Ctrl on the only selected row leaves none', click(one, order, 'b', { toggle: true }), []],
    ['Ctrl makes the row the anchor for Shift', click(click(one, order, 'd', { toggle: true }), order, 'e', { extend: true }), ['d', 'e']],
    ['a right click on a selected row keeps the selection', contextClick(selectAll(order), 'c'), order],
    ['a right click elsewhere selects only that row', contextClick(one, 'e'), ['e']],
  ])('%s', (_, state, expected) => {
    expect(picked(state)).toEqual(expected);
  });

  it.each<[string, Selection, 'up' | 'down' | 'home' | 'end', boolean, string[]]>([
    ['Down moves to the next row', one, 'down', false, ['c']],
    ['Up moves to the previous row', one, 'up', false, ['a']],
    ['Up with none selected picks the first', NO_SELECTION, 'up', false, ['a']],
    ['Down stops at the last row', click(NO_SELECTION, order, 'e'), 'down', false, ['e']],
    ['Home goes to the first', one, 'home', false, ['a']],
    ['End goes to the last', one, 'end', false, ['e']],
    ['Shift+Down extends from the anchor', one, 'down', true, ['b', 'c']],
    ['Shift+End extends to the last', one, 'end', true, ['b', 'c', 'd', 'e']],
  ])('%s', (_, state, key, extend, expected) => {
    expect(picked(move(state, order, key, extend))).toEqual(expected);
  });

  it.each<[string, Selection, 'pageUp' | 'pageDown', boolean, string[]]>([
    ['PageDown moves a page down', one, 'pageDown', false, ['d']],
    ['PageDown stops at the last row', click(NO_SELECTION, order, 'd'), 'pageDown', false, ['e']],
    ['PageUp stops at the first row', one, 'pageUp', false, ['a']],
    ['PageDown with none selected picks the first', NO_SELECTION, 'pageDown', false, ['a']],
    ['Shift+PageDown extends from the anchor', one, 'pageDown', true, ['b', 'c', 'd']],
  ])('%s (a page of two rows)', (_, state, key, extend, expected) => {
    expect(picked(move(state, order, key, extend, 2))).toEqual(expected);
  });

  it('moves on from the row selected last, not the lowest one', () => {
    const state = click(click(NO_SELECTION, order, 'd'), order, 'b', { extend: true });
    expect(lastSelected(state, order)).toBe('b');
    expect(picked(move(state, order, 'up', true))).toEqual(['a', 'b', 'c', 'd']);
  });
});

describe('filtering', () => {
  const rows = [
    { code: 'EX-0001', title: 'Supply agreement' },
    { code: 'EX-0002', title: 'Board minutes' },
  ];
  it.each([
    ['  agree ', ['EX-0001']],
    ['ex-000', ['EX-0001', 'EX-0002']],
    ['', ['EX-0001', 'EX-0002']],
    ['invoice', []],
  ])('%j keeps %j', (text, codes) => {
    expect(filterRows(rows, text, (row) => [row.code, row.title]).map((row) => row.code)).toEqual(codes);
  });
});

describe('placing a context menu', () => {
  const viewport = { width: 800, height: 600 };
  const size = { width: 200, height: 120 };
  it.each([
    [{ x: 100, y: 100 }, { left: 100, top: 100 }],
    [{ x: 700, y: 100 }, { left: 594, top: 100 }],
    [{ x: 100, y: 550 }, { left: 100, top: 430 }],
    [{ x: 2, y: 2 }, { left: 6, top: 6 }],
  ])('for a pointer at %j opens at %j', (pointer, place) => {
    expect(placeMenu(pointer, size, viewport)).toEqual(place);
  });
});
