import { beforeEach, describe, expect, it, vi } from 'vitest';

import { evidenceRows, resetSampleData, sampleMe } from '../../shared/sample';
import { SAMPLE_MATTER_ID as M } from '../../shared/sample/world';
import {
  sampleAddExhibit,
  sampleCreate,
  sampleDocument,
  sampleDocuments,
  sampleDuplicate,
  sampleLock,
  sampleRemoveExhibit,
  sampleRestore,
  sampleSave,
  sampleVersions,
  SAMPLE_LOCK_MS,
} from './sample';

beforeEach(() => {
  vi.useRealTimers();
  resetSampleData();
});

const refusal = (run: () => unknown) => {
  try {
    run();
  } catch (error) {
    return error;
  }
  return null;
};

describe('the sample documents', () => {
  it('are three: one with an exhibit and a named version, one locked by another user', () => {
    const { items, total } = sampleDocuments(M);
    expect(total).toBe(3);
    const [complaint, motion] = items;
    expect(sampleDocument(M, complaint!.id)!.exhibits).toEqual([{ evidenceId: expect.any(String), label: '1' }]);
    expect(sampleVersions(M, complaint!.id)!.items.map((v) => v.label)).toEqual(['Sent to client', 'Created']);
    expect(motion!.lock).toMatchObject({ until: '2099-01-01T00:00:00.000Z', mine: false });
  });

  it('answer any other case with not found', () => {
    expect(sampleDocuments('other').items).toEqual([]);
    expect(sampleDocument('other', 'doc-1')).toBeNull();
    expect(refusal(() => sampleLock('other', 'doc-1'))).toMatchObject({ status: 404, message: 'Not found.' });
  });

  it('refuse a save over another user’s lock, and one on an old base', () => {
    const motion = sampleDocuments(M).items[1]!;
    expect(refusal(() => sampleSave(M, motion.id, { baseVersionId: motion.currentVersionId, content: {} }))).toEqual({
      status: 423, code: 'locked', message: 'Avery Reyes is editing this document.',
    });
    const complaint = sampleDocuments(M).items[0]!;
    const saved = sampleSave(M, complaint.id, { baseVersionId: complaint.currentVersionId, content: { type: 'doc', content: [] } });
    expect(saved.words).toBe(0);
    expect(refusal(() => sampleSave(M, complaint.id, { baseVersionId: complaint.currentVersionId, content: {} }))).toEqual({
      status: 409, code: 'stale', message: 'This document changed elsewhere.',
    });
  });

  it('lend a lock for 90 s, counted only while it lasts', () => {
    vi.useFakeTimers({ now: new Date('2026-03-02T09:00:00.000Z') });
    const id = sampleDocuments(M).items[0]!.id;
    expect(sampleLock(M, id).lock).toMatchObject({ userId: sampleMe.id, mine: true, until: '2026-03-02T09:01:30.000Z' });
    vi.setSystemTime(Date.now() + SAMPLE_LOCK_MS + 1);
    expect(sampleDocuments(M).items[0]!.lock).toBeNull();
    expect(sampleLock(M, sampleDocuments(M).items[1]!.id).lock.mine).toBe(false);
  });

  it('make new documents from the templates, and refuse an unknown one', () => {
    expect(refusal(() => sampleCreate(M, { templateKey: 'nope', title: '', formatKey: 'federal' }))).toEqual({
      status: 400, code: 'invalid', message: 'Unknown template.',
    });
    const made = sampleCreate(M, { templateKey: 'motion', title: '', formatKey: 'federal' });
    expect(made.title).not.toBe('');
    expect(sampleDocument(M, made.id)!.content.content.length).toBeGreaterThan(0);
    expect(sampleVersions(M, made.id)!.items.map((v) => v.label)).toEqual(['Created']);
  });

  it('duplicate with the exhibits and a "Copied from" version', () => {
    const source = sampleDocuments(M).items[0]!;
    const copy = sampleDuplicate(M, source.id);
    expect(copy.title).toBe(`Copy of ${source.title}`);
    expect(sampleDocument(M, copy.id)!.exhibits).toHaveLength(1);
    expect(sampleVersions(M, copy.id)!.items.map((v) => v.label)).toEqual([`Copied from ${source.title}`]);
  });

  it('label exhibits by position and number them again on removal', () => {
    const id = sampleDocuments(M).items[0]!.id;
    const [first] = sampleDocument(M, id)!.exhibits;
    const evidence = evidenceRows().slice(1, 3).map((row) => row.id);
    for (const evidenceId of evidence) expect(() => sampleAddExhibit(M, id, evidenceId)).not.toThrow();
    expect(sampleDocument(M, id)!.exhibits.map((e) => e.label)).toEqual(['1', '2', '3']);
    sampleRemoveExhibit(M, id, first!.evidenceId);
    expect(sampleDocument(M, id)!.exhibits.map((e) => [e.evidenceId, e.label])).toEqual([
      [evidence[0], '1'],
      [evidence[1], '2'],
    ]);
    expect(refusal(() => sampleRemoveExhibit(M, id, first!.evidenceId))).toMatchObject({ status: 404, message: 'Not an exhibit.' });
  });

  it('refuse restoring a version that no longer exists', () => {
    const id = sampleDocuments(M).items[0]!.id;
    expect(refusal(() => sampleRestore(M, id, '99', {}))).toEqual({ status: 404, code: 'not_found', message: 'That version no longer exists.' });
  });
});
