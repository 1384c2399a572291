import { describe, expect, it, vi } from 'vitest';

import { CATALOGUE, FALLBACK_FORMAT } from '../../composer/formats';
import {
  bestFormatFor, canCreate, courtState, formatGroups, openCreatedDocument, saveTo, templateGroups, type FormatChoice, type SaveToInput,
} from './newDocument';

const firmFormat: FormatChoice = { ...FALLBACK_FORMAT, key: 'firm-house', label: 'House style', firmId: 'f-1', state: null, system: 'general' };
const formats = [firmFormat, ...CATALOGUE];

describe('the templates offered', () => {
  it('are the practice area’s, by group in the groups’ order, litigation when unknown', () => {
    const groups = templateGroups(null).map((entry) => entry.group);
    expect(groups).toEqual(['Pleadings', 'Motions and briefs', 'Evidence', 'Discovery', 'Other']);
    expect(templateGroups(null)[0]!.templates.map((t) => t.key)).toEqual(['complaint', 'answer']);
    const contracts = templateGroups('COMMERCIAL_CONTRACTS');
    expect(contracts.flatMap((entry) => entry.templates).some((t) => t.key === 'complaint')).toBe(false);
  });
});

describe('the case’s state', () => {
  it.each([
    ['Circuit Court of Kanawha County, West Virginia', 'WV'],
    ['Circuit Court for the City of Richmond, Virginia', 'VA'],
    ['Circuit Court of the First Circuit, State of Hawaiʻi', 'HI'],
    ['District Court, City and County of Denver, Colorado', 'CO'],
    ['Superior Court of Example County', null],
    [null, null],
  ])('of %s is %s', (court, code) => {
    expect(courtState(court)?.code ?? null).toBe(code);
  });
});

describe('the court formats offered', () => {
  const labels = (groups: ReturnType<typeof formatGroups>) => groups.map((group) => group.label);
  const keys = (groups: ReturnType<typeof formatGroups>) => groups.flatMap((group) => group.formats.map((f) => f.key));

  it('for a West Virginia case are its own, the firm’s and the general ones, never Virginia’s', () => {
    const state = courtState('Circuit Court of Kanawha County, West Virginia');
    const groups = formatGroups(formats, state, false);
    expect(labels(groups)).toEqual(['Your firm', 'West Virginia', 'General']);
    expect(keys(groups)).toContain('wv-trial');
    expect(keys(groups).some((key) => key.startsWith('va-'))).toBe(false);
    const best = bestFormatFor('Circuit Court of Kanawha County, West Virginia', formats);
    expect(best).toBe('wv-trial');
    expect(keys(groups)).toContain(best);
  });

  it('with every court asked for add the other states', () => {
    const groups = formatGroups(formats, courtState('District Court, Denver, Colorado'), true);
    expect(labels(groups)).toEqual(['Your firm', 'Colorado', 'General', 'Other states']);
    expect(keys(groups)).toHaveLength(formats.length);
  });

  it('for a court naming no state are every format', () => {
    const groups = formatGroups(formats, courtState('Superior Court of Example County'), false);
    expect(labels(groups)).toEqual(['Your firm', 'General', 'Other states']);
    expect(keys(groups)).toHaveLength(formats.length);
    expect(bestFormatFor('Superior Court of Example County', formats)).toBe('federal');
  });

  it('for a Hawaiʻi court find its state', () => {
    const court = 'Circuit Court of the First Circuit, State of Hawaiʻi';
    const groups = formatGroups(formats, courtState(court), false);
    expect(labels(groups)[1]).toBe('Hawaii');
    expect(groups[1]!.formats.map((f) => f.key)).toContain(bestFormatFor(court, formats));
  });
});

describe('where the draft is kept', () => {
  const base: SaveToInput = { setting: 'ASK', allowFirmDrive: true, folder: null, live: true, picked: null };
  it.each<[string, Partial<SaveToInput>, { ask: boolean; choice: string; needsFolder: boolean; location: string | undefined }]>([
    ['ASK without a folder defaults to Quorvane', {}, { ask: true, choice: 'QUORVANE', needsFolder: false, location: 'QUORVANE' }],
    ['ASK with a folder defaults to the firm drive', { folder: '/f' }, { ask: true, choice: 'FIRM_DRIVE', needsFolder: false, location: 'FIRM_DRIVE' }],
    ['ASK, firm drive picked, no folder needs one', { picked: 'FIRM_DRIVE' }, { ask: true, choice: 'FIRM_DRIVE', needsFolder: true, location: 'FIRM_DRIVE' }],
    ['FIRM_DRIVE on the service without a folder needs one', { setting: 'FIRM_DRIVE' }, { ask: false, choice: 'FIRM_DRIVE', needsFolder: true, location: 'FIRM_DRIVE' }],
    ['FIRM_DRIVE on the sample is left to the storage', { setting: 'FIRM_DRIVE', live: false }, { ask: false, choice: 'QUORVANE', needsFolder: false, location: undefined }],
    ['QUORVANE is left to the storage', { setting: 'QUORVANE' }, { ask: false, choice: 'QUORVANE', needsFolder: false, location: undefined }],
    ['ASK where the firm keeps no files on its drive is not asked', { allowFirmDrive: false }, { ask: false, choice: 'QUORVANE', needsFolder: false, location: undefined }],
  ])('%s', (_, input, expected) => {
    expect(saveTo({ ...base, ...input })).toEqual(expected);
  });

  it('lets Create go only with a template and no missing folder', () => {
    const needing = saveTo({ ...base, picked: 'FIRM_DRIVE' });
    expect(canCreate('motion', needing)).toBe(false);
    expect(canCreate('motion', saveTo({ ...base, picked: 'FIRM_DRIVE', folder: '/f' }))).toBe(true);
    expect(canCreate(null, saveTo(base))).toBe(false);
  });
});

describe('a document just created', () => {
  it.each([
    ['live', 'openWindow'],
    ['sample', 'openItem'],
  ] as const)('on the %s backend opens by %s', (backend, way) => {
    const context = { openItem: vi.fn(), openWindow: vi.fn() };
    openCreatedDocument(context, { id: 'doc-9', title: 'Motion in Limine' }, backend);
    expect(context[way]).toHaveBeenCalledWith('document', 'doc-9', 'Motion in Limine');
    expect(context[way === 'openItem' ? 'openWindow' : 'openItem']).not.toHaveBeenCalled();
  });
});
