import { describe, expect, it } from 'vitest';

import { AREAS, badgeOf, findArea, visibleAreas, visibleGroups } from './areas';
import { canFrom, type Capability } from '../../shared/viewContext/capabilities';
import { keepLink } from '../../shared/viewContext/itemKinds';
import { ViewRegistry, type AreaContribution } from './views';

const ids = (granted: Capability[]) => visibleAreas(canFrom(granted)).map((record) => record.id);

describe('the areas', () => {
  it('are the 22 areas in four groups, in order', () => {
    expect(AREAS).toHaveLength(22);
    expect(visibleGroups(canFrom(['ai.query', 'composer.read', 'authority.read', 'time.record'])).map((g) => [g.group, g.areas.length])).toEqual([
      ['Case', 6],
      ['Proof', 8],
      ['Discovery', 5],
      ['Work', 3],
    ]);
  });

  it.each<[string, Capability[], string, boolean]>([
    ['without ai.query there is no review queue', [], 'review', false],
    ['with ai.query there is', ['ai.query'], 'review', true],
    ['composer.review alone shows the composer', ['composer.review'], 'composer', true],
    ['composer.read alone shows the composer', ['composer.read'], 'composer', true],
    ['composer.edit alone does not', ['composer.edit'], 'composer', false],
    ['time needs time.record', ['time.manage'], 'time', false],
    ['authority needs authority.read', ['authority.read'], 'authority', true],
    ['evidence needs nothing', [], 'evidence', true],
  ])('%s', (_, granted, area, visible) => {
    expect(ids(granted).includes(area)).toBe(visible);
  });

  it('leaves out a group with no visible area', () => {
    expect(visibleGroups(canFrom([])).map((entry) => entry.group)).toEqual(['Case', 'Proof', 'Discovery']);
  });

  it('reads badges by the area’s counter only', () => {
    const badges = { evidence: 48, unresolved: 2, review: 6, tasks: 4 };
    expect(badgeOf(findArea('evidence')!, badges)).toBe(48);
    expect(badgeOf(findArea('people')!, badges)).toBe(2);
    expect(badgeOf(findArea('facts')!, badges)).toBe(0);
    expect(badgeOf(findArea('gaps')!, badges)).toBe(0);
  });
});

describe('links', () => {
  it.each([
    [{ kind: 'evidence', id: 'e1' }, true],
    [{ kind: 'timeEntry', id: 't1' }, true],
    [{ kind: 'deadline', id: 'd1' }, false],
    [null, false],
  ])('%j is kept: %s', (link, kept) => {
    expect(keepLink(link) !== null).toBe(kept);
  });
});

describe('the view registry', () => {
  const View = () => null;

  it.each<[string, AreaContribution[]]>([
    ['an id registered twice', [{ id: 'overview' }, { id: 'overview' }]],
    ['an id that is no area', [{ id: 'calendar' }]],
    ['an item kind the area may not show', [{ id: 'facts', items: { evidence: View } }]],
  ])('refuses %s', (_, contributions) => {
    const registry = new ViewRegistry();
    expect(() => contributions.forEach((contribution) => registry.register(contribution))).toThrow();
  });

  it('finds list and item views by area and kind, and nothing for the rest', () => {
    const registry = new ViewRegistry();
    const Evidence = () => null;
    registry.register({ id: 'evidence', list: View, items: { evidence: Evidence } });
    expect(registry.listView('evidence')).toBe(View);
    expect(registry.itemView('evidence')).toBe(Evidence);
    expect(registry.listView('facts')).toBeUndefined();
    expect(registry.itemView('fact')).toBeUndefined();
  });
});

describe('the AI focus of an item tab', () => {
  it('comes from the area that shows the kind, and is null where none gives one', () => {
    const registry = new ViewRegistry();
    registry.register({ id: 'people', aiFocus: (_kind, id, label) => ({ personId: id, label }) });
    registry.register({ id: 'facts' });
    expect(registry.aiFocusOf('person', 'p-1', 'Ada')).toEqual({ personId: 'p-1', label: 'Ada' });
    expect(registry.aiFocusOf('fact', 'f-1', 'A fact')).toBeNull();
    expect(registry.aiFocusOf('evidence', 'e-1', 'EX-1')).toBeNull();
  });
});
