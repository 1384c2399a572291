import { describe, expect, it } from 'vitest';

import { romanNumeral } from '../../shared/format/format';
import { mapIssue, mergeIssues } from './data';
import { concernTarget, countName, elementName, entityType, factNumber, paragraphText, readableType, supportMeter } from './records';

describe('paragraph text', () => {
  it.each([
    [['12', '13', '14', '20', '21'], '¶¶ 12–14, 20, 21'],
    [['7'], '¶ 7'],
    [['3', '4'], '¶¶ 3, 4'],
    [['3', '4', '9', '10', '11', '12'], '¶¶ 3, 4, 9–12'],
    [['5', '6', 'A', '7', '8', '9'], '¶¶ 5, 6, A, 7–9'],
    [['Prayer'], '¶ Prayer'],
    [[], ''],
  ])('%j reads %s', (paragraphs, text) => {
    expect(paragraphText(paragraphs)).toBe(text);
  });
});

describe('numbering', () => {
  it.each([
    [1, 'I'], [4, 'IV'], [9, 'IX'], [14, 'XIV'], [40, 'XXXX'], [0, '0'], [-3, '-3'],
  ])('%i is %s', (n, roman) => expect(romanNumeral(n)).toBe(roman));

  it('names Count 14 and its third element', () => {
    expect(countName(14, 'Fraud')).toBe('Count XIV · Fraud');
    expect(elementName(14, 3)).toBe('XIV.3');
  });

  it.each([['F-7', 7], ['F-030', 30], ['', 0], [null, 0]])('fact %j is number %i', (code, n) => {
    expect(factNumber(code)).toBe(n);
  });

  it('meters support out of five, and none without a level', () => {
    expect(supportMeter(3)).toEqual({ filled: 3, label: 'Support 3 of 5' });
    expect(supportMeter(null)).toBeNull();
  });
});

describe('what an issue concerns', () => {
  it.each([
    ['DiscoveryItem', 'REQUEST'], ['discovery_set', 'REQUEST'], ['Pleading Paragraph', 'PLEADING'],
    ['damage_item', 'DAMAGE'], ['ProductionSet', 'PRODUCTION'], ['count', 'COUNT'], ['Evidence', 'EVIDENCE'],
    ['person', 'PERSON'], ['fact', 'FACT'], ['matter', 'MATTER'], ['Transaction', 'MATTER'],
  ])('%s is %s', (name, type) => expect(entityType(name)).toBe(type));

  it.each([
    ['DiscoveryItem', 'Discovery item'], ['pleading_paragraph', 'Pleading paragraph'], ['matter', null], ['', null],
  ])('%s reads %j', (name, label) => expect(readableType(name)).toBe(label));

  it('opens the Requests area for a discovery item, nothing for the matter', () => {
    expect(concernTarget('REQUEST', 'rfp-1')).toEqual({ area: 'requests' });
    expect(concernTarget('MATTER', null)).toBeNull();
    expect(concernTarget('EVIDENCE', null)).toBeNull();
    expect(concernTarget('COUNT', '2')).toEqual({ item: 'count', id: '2' });
  });

  const row = {
    id: 'i1', code: 'ISS-1', kind: 'OTHER', entityType: 'matter', entityId: null, entityLabel: null, countNumber: null,
    title: 'T', severity: 'LOW', status: 'OPEN', raisedBy: 'Ann', createdAt: '2024-01-01T00:00:00Z',
  } as const;

  it('maps the service’s rows: a plain matter has no label, a count is named by its number', () => {
    expect(mapIssue(row).entityLabel).toBeNull();
    const count = mapIssue({ ...row, entityType: 'Count', countNumber: 3, entityId: 'c-9' });
    expect([count.entityType, count.entityId]).toEqual(['COUNT', '3']);
    expect(mapIssue({ ...row, entityType: 'DiscoveryItem' }).entityLabel).toBe('Discovery item');
  });

  it('lists an issue found by two reads once', () => {
    const open = mapIssue(row);
    const resolved = { ...open, status: 'RESOLVED' as const };
    const merged = mergeIssues([{ items: [open], total: 1 }, { items: [resolved, { ...open, id: 'i2' }], total: 2 }]);
    expect(merged.items.map((issue) => [issue.id, issue.status])).toEqual([['i1', 'OPEN'], ['i2', 'OPEN']]);
    expect(merged.total).toBe(2);
  });
});
