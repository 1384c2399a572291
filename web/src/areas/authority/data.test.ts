// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

import { resetSampleData, SAMPLE_MATTER_ID } from '../../shared/sample';
import { redoLast, undoLast, undoStore, redoStore } from '../../shared/undo';
import { linkDecision, unlinkDecision, removeItems, saveToFolder } from './actions';
import {
  clearForwarding,
  forwardId,
  readFolder,
  readPropositions,
  resolveId,
  searchCaseLaw,
  searchText,
  FORWARD_LIMIT,
} from '../../shared/authority/data';
import * as request from '../../service/request';

const M = SAMPLE_MATTER_ID;

beforeEach(() => {
  resetSampleData();
  clearForwarding();
  undoStore.set([]);
  redoStore.set([]);
});
afterEach(() => vi.restoreAllMocks());

describe('id forwarding', () => {
  it('follows a chain of two', () => {
    forwardId('a', 'b');
    forwardId('b', 'c');
    expect(resolveId('a')).toBe('c');
    expect(resolveId('b')).toBe('c');
    expect(resolveId('x')).toBe('x');
  });

  it('stops a cycle after 100 steps', () => {
    forwardId('a', 'b');
    forwardId('b', 'a');
    expect(FORWARD_LIMIT).toBe(100);
    // An even number of steps from "a" lands on "a" again.
    expect(resolveId('a')).toBe('a');
    expect(resolveId('b')).toBe('b');
  });

  it('link, undo, redo, then unlink reaches the re-made link', async () => {
    const decision = { id: 'au-bristow', title: 'Bristow v. Meridian Cold Storage, Inc.' };
    expect(await linkDecision(M, 'pr-7', decision, 'SUPPORTS', '1023')).toBe(true);
    const first = (await readPropositions(M)).items.find((p) => p.id === 'pr-7')!.links[0]!;
    await undoLast();
    expect((await readPropositions(M)).items.find((p) => p.id === 'pr-7')!.links).toEqual([]);
    await redoLast();
    const again = (await readPropositions(M)).items.find((p) => p.id === 'pr-7')!.links[0]!;
    expect(again.id).not.toBe(first.id);
    // The unlink is made from the link as first seen; its id is forwarded to the new one.
    expect(await unlinkDecision(M, 'pr-7', first)).toBe(true);
    expect((await readPropositions(M)).items.find((p) => p.id === 'pr-7')!.links).toEqual([]);
    // Undoing the unlink makes it again, and undoing the link then removes that one.
    await undoLast();
    expect((await readPropositions(M)).items.find((p) => p.id === 'pr-7')!.links).toHaveLength(1);
    await undoLast();
    expect((await readPropositions(M)).items.find((p) => p.id === 'pr-7')!.links).toEqual([]);
  });

  it('a removed passage comes back with its fields under a new id, and the first save’s undo removes it', async () => {
    const passage = { opinionId: 'au-vance-op1', paragraph: 3, text: 'The shipper need not prove the exact moment of spoilage', page: '2' };
    expect(await saveToFolder(M, { folderId: 'fo-3', folderName: 'Damages and foreseeability' }, { id: 'au-vance', title: 'Vance' }, passage, '')).toBe(true);
    const saved = (await readFolder(M, 'fo-3')).items.find((item) => item.kind === 'PASSAGE' && item.authorityId === 'au-vance')!;
    await removeItems(M, { id: 'fo-3', name: 'Damages and foreseeability' }, [saved]);
    await undoLast();
    const back = (await readFolder(M, 'fo-3')).items.find((item) => item.kind === 'PASSAGE' && item.authorityId === 'au-vance')!;
    expect(back.id).not.toBe(saved.id);
    expect(back).toMatchObject({ paragraph: 3, page: '2', text: passage.text });
    await undoLast();
    expect((await readFolder(M, 'fo-3')).items.some((item) => item.authorityId === 'au-vance')).toBe(false);
  });

  it('saving a decision a folder holds says so, and its undo removes nothing', async () => {
    const before = (await readFolder(M, 'fo-1')).items.length;
    await saveToFolder(M, { folderId: 'fo-1', folderName: 'Justifiable reliance' }, { id: 'au-bristow', title: 'Bristow' }, null, '');
    expect(undoStore.get().at(-1)!.label).toBe('Already in “Justifiable reliance”');
    await undoLast();
    expect((await readFolder(M, 'fo-1')).items.length).toBe(before);
  });
});

describe('the search', () => {
  it('sends a 400-character query cut to 300, as one encoded query value', async () => {
    const read = vi.spyOn(request, 'serviceRead');
    const query = 'a&b=c '.repeat(67).slice(0, 400);
    expect(query.length).toBe(400);
    await searchCaseLaw(M, '  ' + query);
    const path = read.mock.calls[0]![0];
    const q = new URLSearchParams(path.split('?')[1]).get('q')!;
    expect(q).toBe(searchText(query));
    expect(Array.from(q).length).toBe(300);
    expect(path.split('?')[1]!.split('&')).toHaveLength(1);
  });

  it('marks the words it matched', async () => {
    const answer = await searchCaseLaw(M, 'reliance inquiry');
    expect(answer.items.length).toBeGreaterThan(0);
    expect(answer.items[0]!.excerpt).toMatch(/«[^«»]+»/);
  });
});
