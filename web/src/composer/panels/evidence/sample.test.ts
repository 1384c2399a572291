// @vitest-environment jsdom
import { beforeEach, describe, expect, it } from 'vitest';
import { resetSampleData } from '../../../shared/sample/registry';
import { redoLast, redoStore, undoLast, undoStore } from '../../../shared/undo';
import { makeExhibit, moveExhibit, removeExhibitUndoably, restyleExhibits, describeExhibitUndoably } from './actions';
import { readExhibits, searchEvidence } from './data';

const MATTER = 'sample-harlow-v-brightline';
const where = { matterId: MATTER, documentId: 'doc-3' };
const labels = async () => (await readExhibits(MATTER, 'doc-3')).items.map((item) => `${item.label}:${item.snapshot.code}`);

beforeEach(() => {
  resetSampleData();
  undoStore.set([]);
  redoStore.set([]);
});

describe('the sample exhibits', () => {
  it('are made, moved, lettered, described and removed, each undone', async () => {
    await makeExhibit(where, 'hfi-0001', 'HFI-0001');
    await makeExhibit(where, 'hfi-0004', 'HFI-0004');
    expect(await labels()).toEqual(['1:HFI-0001', '2:HFI-0004']);

    await moveExhibit(where, await readExhibits(MATTER, 'doc-3'), 1, -1);
    expect(await labels()).toEqual(['1:HFI-0004', '2:HFI-0001']);
    await undoLast();
    expect(await labels()).toEqual(['1:HFI-0001', '2:HFI-0004']);
    await redoLast();

    await restyleExhibits(where, 'number', 'letter');
    expect(await labels()).toEqual(['A:HFI-0004', 'B:HFI-0001']);

    const list = await readExhibits(MATTER, 'doc-3');
    await describeExhibitUndoably(where, list.items[0]!, '  Email  ');
    expect((await readExhibits(MATTER, 'doc-3')).items[0]!.description).toBe('Email');

    await removeExhibitUndoably(where, await readExhibits(MATTER, 'doc-3'), (await readExhibits(MATTER, 'doc-3')).items[0]!);
    expect(await labels()).toEqual(['A:HFI-0001']);
    await undoLast();
    expect(await labels()).toEqual(['A:HFI-0004', 'B:HFI-0001']);
    expect((await readExhibits(MATTER, 'doc-3')).items[0]!.description).toBe('Email');

    await undoLast(); // the description
    await undoLast(); // the lettering
    expect(await labels()).toEqual(['1:HFI-0004', '2:HFI-0001']);
  });
});

describe('the sample evidence search', () => {
  it('links a paragraph to the documents of the facts it states, and to those sharing its words', async () => {
    const answer = await searchEvidence(MATTER, 'doc-3', 'The reefer unit failed at Dock 4 and the inventory spoiled.', '');
    expect(answer.related.map((hit) => [hit.code, hit.reason.kind, hit.reason.factCode])).toEqual([
      ['HFI-0004', 'supports', 'F-1'], ['HFI-0003', 'supports', 'F-1'], ['HFI-0007', 'context', 'F-1'],
      ['HFI-0005', 'supports', 'F-2'], ['HFI-0006', 'supports', 'F-2'], ['HFI-0013', 'context', 'F-2'],
    ]);
    expect(answer.potential.every((hit) => hit.reason.kind === 'words')).toBe(true);
  });

  it('finds nothing for words outside the record', async () => {
    const answer = await searchEvidence(MATTER, 'doc-3', 'Zebras graze quietly on distant plains.', '');
    expect([answer.related, answer.potential]).toEqual([[], []]);
  });
});
