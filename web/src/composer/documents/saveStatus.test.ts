import { describe, expect, it } from 'vitest';

import { doc, para, text } from '../testing/nodes';
import { documentSnapshots, saveStatusSource } from './saveStatus';
import type { SessionSnapshot } from './session';

const START: SessionSnapshot = {
  meta: {
    id: 'd1', title: 'Brief', docType: 'motion', status: 'DRAFT', formatKey: 'federal', updatedAt: '2026-03-02T09:00:00.000Z',
    updatedBy: null, lock: null, currentVersionId: '1', words: 2, location: 'FIRM_DRIVE', path: null,
  },
  saveState: 'saved',
  savedAt: '2026-03-02T09:00:00.000Z',
  lock: { mine: true, holder: null, checked: true },
  banner: null,
  editable: true,
  derived: doc(para('b1', text('First text.'))),
  trackChanges: false,
  exhibits: [],
};

function store(first: SessionSnapshot) {
  let current = first;
  return {
    subscribe: () => () => {},
    getSnapshot: () => current,
    set: (next: SessionSnapshot) => {
      current = next;
    },
  };
}

describe('the window’s copy of the session', () => {
  it.each<[string, (s: SessionSnapshot) => SessionSnapshot, boolean]>([
    ['the text', (s) => ({ ...s, derived: doc(para('b1', text('Other text.'))) }), true],
    ['editability', (s) => ({ ...s, editable: false }), true],
    ['tracking', (s) => ({ ...s, trackChanges: true }), true],
    ['the exhibits', (s) => ({ ...s, exhibits: [{ evidenceId: 'e1', label: 'Exhibit 1' }] }), true],
    ['the lock lost', (s) => ({ ...s, lock: { mine: false, holder: 'Avery Reyes', checked: true } }), true],
    ['the title', (s) => ({ ...s, meta: { ...s.meta, title: 'Reply Brief' } }), true],
    ['the status', (s) => ({ ...s, meta: { ...s.meta, status: 'FILED' } }), true],
    ['the head’s lock', (s) => ({ ...s, meta: { ...s.meta, lock: { userId: 'u2', name: 'Avery Reyes', until: '2099-01-01T00:00:00.000Z', mine: false } } }), true],
    ['a lock check that found nothing new', (s) => ({ ...s, lock: { ...s.lock } }), false],
    ['a save', (s) => ({ ...s, saveState: 'saving' }), false],
    ['a save’s answer', (s) => ({
      ...s, savedAt: '2026-03-02T09:05:00.000Z', meta: { ...s.meta, currentVersionId: '2', updatedAt: '2026-03-02T09:05:00.000Z', words: 3 },
    }), false],
    ['a banner', (s) => ({ ...s, saveState: 'conflict', banner: { text: 'Changed elsewhere', tone: 'error' } }), false],
  ])('after %s', (_name, change, follows) => {
    const session = store(START);
    const followed = documentSnapshots(session);
    expect(followed()).toBe(START);
    const next = change(START);
    session.set(next);
    expect(followed()).toBe(follows ? next : START);
  });

  it('keeps the save state apart, new only when what it shows moves', () => {
    const session = store(START);
    const status = saveStatusSource(session);
    const first = status.getSnapshot();
    expect(first).toEqual({ saveState: 'saved', saveText: expect.stringMatching(/^Saved /), banner: null });
    session.set({ ...START, derived: doc(para('b1', text('Other text.'))) });
    expect(status.getSnapshot()).toBe(first);
    const banner = { text: 'Changed elsewhere', tone: 'error' as const };
    session.set({ ...START, saveState: 'conflict', banner });
    expect(status.getSnapshot()).toEqual({ saveState: 'conflict', saveText: 'Changed elsewhere', banner });
  });
});
