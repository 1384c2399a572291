import { describe, expect, it } from 'vitest';

import { areaTab, closeTab, INITIAL_TABS, itemTab, openTab, stepTab, type TabsState } from './tabs';

const three: TabsState = openTab(INITIAL_TABS, itemTab('evidence', 'hfi-0201', 'HFI-0201'));
const keys = (state: TabsState) => state.tabs.map((tab) => tab.key);

describe('the case window’s tabs', () => {
  it('start on the overview, with evidence beside it', () => {
    expect([keys(INITIAL_TABS), INITIAL_TABS.active]).toEqual([['overview', 'evidence'], 'overview']);
  });

  it('show an open tab again instead of opening a second one', () => {
    const state = openTab(INITIAL_TABS, areaTab('evidence'));
    expect([keys(state), state.active]).toEqual([['overview', 'evidence'], 'evidence']);
  });

  it.each<[string, TabsState, string, string[], string | null]>([
    ['the shown middle tab gives way to the one moving into its place', { ...three, active: 'evidence' }, 'evidence', ['overview', 'evidence:hfi-0201'], 'evidence:hfi-0201'],
    ['the shown last tab gives way to the new last', three, 'evidence:hfi-0201', ['overview', 'evidence'], 'evidence'],
    ['a tab not shown leaves the shown one', three, 'overview', ['evidence', 'evidence:hfi-0201'], 'evidence:hfi-0201'],
    ['the only tab leaves none', { tabs: [areaTab('overview')], active: 'overview' }, 'overview', [], null],
  ])('closing: %s', (_, state, key, tabs, active) => {
    const next = closeTab(state, key);
    expect([keys(next), next.active]).toEqual([tabs, active]);
  });

  it.each<[string, TabsState, 1 | -1, string | null]>([
    ['next from the last goes to the first', three, 1, 'overview'],
    ['previous from the first goes to the last', INITIAL_TABS, -1, 'evidence'],
    ['next from the first goes to the second', INITIAL_TABS, 1, 'evidence'],
    ['with no tabs nothing happens', { tabs: [], active: null }, 1, null],
  ])('%s', (_, state, step, active) => {
    expect(stepTab(state, step).active).toBe(active);
  });
});
