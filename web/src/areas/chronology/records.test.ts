// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from 'vitest';

import { readTimelineMode, writeTimelineMode } from './data';
import { chosenDate, dateDraftOf } from './eventDate';
import {
  eventDate,
  eventLinks,
  factLabel,
  labelTitle,
  nodeLabel,
  parseCodes,
  removedLinksText,
  type EventView,
} from './records';
import { makeEvent, sampleDamages, sampleTimeline, sampleTransactions } from './sample';

const MATTER = 'sample-harlow-v-brightline';

describe('event dates', () => {
  it.each([
    [{ occurredAt: '2024-07-01', precision: 'MONTH', displayDate: 'July 2024' }, 'July 2024'],
    [{ occurredAt: '2024-01-01', precision: 'YEAR', displayDate: '2024' }, '2024'],
    [{ occurredAt: '2024-07-19', precision: 'EXACT', displayDate: 'July 19, 2024' }, '19 Jul 2024'],
    [{ occurredAt: '2024-07-19', precision: 'DAY', displayDate: 'x' }, '19 Jul 2024'],
    [{ occurredAt: null, precision: 'UNKNOWN', displayDate: 'x' }, 'Date unknown'],
  ] as const)('%j shows %j', (event, text) => {
    expect(eventDate(event)).toBe(text);
  });

  it.each([
    [{ known: 'MONTH', day: '', month: 3, year: '2024' }, false, { ok: true, occurredAt: '2024-03-01', precision: 'MONTH' }],
    [{ known: 'MONTH', day: '', month: 3, year: '24' }, false, { ok: false, field: 'year' }],
    [{ known: 'YEAR', day: '', month: 1, year: '2023' }, false, { ok: true, occurredAt: '2023-01-01', precision: 'YEAR' }],
    [{ known: 'DAY', day: '2024-07-19', month: 1, year: '' }, true, { ok: true, occurredAt: '2024-07-19', precision: 'EXACT' }],
    [{ known: 'DAY', day: '2024-07-19', month: 1, year: '' }, false, { ok: true, occurredAt: '2024-07-19', precision: 'DAY' }],
    [{ known: 'DAY', day: '', month: 1, year: '' }, false, { ok: false, field: 'day' }],
    [{ known: 'UNKNOWN', day: '2024-07-19', month: 1, year: '' }, false, { ok: true, occurredAt: null, precision: 'UNKNOWN' }],
  ] as const)('the form date %j (was exact: %s) gives %j', (draft, wasExact, choice) => {
    expect(chosenDate(draft, wasExact)).toEqual(choice);
  });

  it('starts an EXACT event as Day and an undated one as Unknown', () => {
    expect(dateDraftOf('2024-07-19', 'EXACT')).toMatchObject({ known: 'DAY', day: '2024-07-19' });
    expect(dateDraftOf(null, 'UNKNOWN').known).toBe('UNKNOWN');
    expect(dateDraftOf(null, null).known).toBe('DAY');
    expect(dateDraftOf('2024-03-01', 'MONTH')).toMatchObject({ known: 'MONTH', month: 3, year: '2024' });
  });
});

describe('labels', () => {
  it('cuts titles to 40 characters', () => {
    expect(labelTitle('a'.repeat(40))).toBe('a'.repeat(40));
    expect(labelTitle('a'.repeat(41))).toBe(`${'a'.repeat(39)}…`);
  });

  it('names facts and counts', () => {
    expect([factLabel('F-12'), factLabel('Fact twelve'), nodeLabel('COUNT', 'Negligence', '2'), nodeLabel('FACT', 'F-7', 'fact-7')]).toEqual([
      'Fact 12', 'Fact twelve', 'Count II', 'Fact 7',
    ]);
  });

  it('parses typed codes', () => {
    expect(parseCodes(' hfi-0004, HFI-0004;blg000101\nHFI-0001 ')).toEqual(['HFI-0004', 'BLG000101', 'HFI-0001']);
  });

  it('counts the links a delete removes', () => {
    const one = makeEvent('e', { date: null, title: 't' });
    const event: EventView = { ...one, evidence: [{ id: 'hfi-0004', label: 'HFI-0004' }], facts: [{ id: 'fact-7', label: 'Fact 7' }] };
    expect(removedLinksText(eventLinks([event]))).toBe('2 links removed · linked records kept');
    expect(removedLinksText(eventLinks([{ ...event, facts: [] }]))).toBe('1 link removed · linked records kept');
  });
});

describe('the stored timeline view', () => {
  afterEach(() => localStorage.clear());

  it.each([
    ['table', 'table'],
    ['timeline', 'timeline'],
    ['{corrupt', 'timeline'],
    [null, 'timeline'],
  ])('%j reads as %j', (stored, mode) => {
    if (stored !== null) localStorage.setItem('chronology.timeline.mode', stored);
    expect(readTimelineMode()).toBe(mode);
  });

  it('keeps the chosen view', () => {
    writeTimelineMode('table');
    expect(localStorage.getItem('chronology.timeline.mode')).toBe('table');
    vi.restoreAllMocks();
  });
});

describe('the sample chronology', () => {
  it('holds 32 events, 11 transactions and 5 damage lines, one computed', () => {
    expect(sampleTimeline(MATTER).total).toBe(32);
    expect(sampleTransactions(MATTER).total).toBe(11);
    const damages = sampleDamages(MATTER).items;
    expect(damages).toHaveLength(5);
    expect(damages.filter((line) => line.computed)).toHaveLength(1);
    const events = sampleTimeline(MATTER).items;
    expect(events.some((event) => event.dateConflicts.length > 0)).toBe(true);
    expect(new Set(events.map((event) => event.category))).toEqual(new Set(['EVENT', 'TESTIMONY', 'PLEADING', 'DISCOVERY']));
    expect(sampleTimeline('another-case')).toEqual({ items: [], total: 0 });
  });
});
