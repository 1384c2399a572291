// @vitest-environment jsdom
import { beforeEach, describe, expect, it, vi } from 'vitest';

import { queryClient } from '../service/queryClient';
import { noticeStore } from './notices';
import { redoLast, redoStore, undoLast, undoStore } from './undo';
import { changedFields, undoableCreate, undoableDelete, undoableUpdate } from './undoable';

beforeEach(() => {
  undoStore.set([]);
  redoStore.set([]);
  noticeStore.set([]);
  queryClient.clear();
});

describe('an undoable addition', () => {
  it('removes the id made last: create, undo, redo, undo again reaches the re-made id', async () => {
    const alive = new Set<string>();
    let n = 0;
    const create = vi.fn(async () => {
      n += 1;
      alive.add(`tx-${n}`);
      return `tx-${n}`;
    });
    const remove = vi.fn(async (id: string) => void alive.delete(id));
    const refresh = vi.fn(() => undefined);

    await expect(undoableCreate({ label: 'Added a transaction', create, remove, refresh })).resolves.toBe(true);
    await undoLast();
    await redoLast();
    await undoLast();

    expect(remove.mock.calls).toEqual([['tx-1'], ['tx-2']]);
    expect(alive.size).toBe(0);
    expect(refresh).toHaveBeenCalledTimes(4);
  });

  it('records an object made already without making it twice', async () => {
    const create = vi.fn(async () => 'f-9');
    const remove = vi.fn(async () => undefined);
    await undoableCreate({ label: 'Added Fact 8', create, remove, refresh: vi.fn(() => undefined), createdId: 'f-8' });
    expect(create).not.toHaveBeenCalled();
    await undoLast();
    await redoLast();
    await undoLast();
    expect(remove.mock.calls).toEqual([['f-8'], ['f-9']]);
  });

  it('records nothing when making fails', async () => {
    const result = await undoableCreate({
      label: 'Added a rate',
      create: () => Promise.reject({ code: 'invalid', message: 'A rate needs an amount.' }),
      remove: vi.fn(async () => undefined),
      refresh: vi.fn(() => undefined),
    });
    expect(result).toBe(false);
    expect(undoStore.get()).toEqual([]);
  });
});

describe('which fields an edit changes', () => {
  it.each([
    ['a new text', { title: 'Old' }, { title: 'New' }, { title: 'New' }],
    ['a text cleared to empty', { notes: 'kept' }, { notes: '' }, { notes: null }],
    ['a field cleared to absent', { notes: 'kept' }, { notes: undefined }, { notes: null }],
    ['empty where there was none', { notes: null }, { notes: '' }, {}],
    ['a field the form does not name', { title: 'Same', code: 'X' }, { title: 'Same' }, {}],
    ['a number to zero', { minutes: 30 }, { minutes: 0 }, { minutes: 0 }],
    ['false from true', { billable: true }, { billable: false }, { billable: false }],
    ['the same list', { tags: ['a', 'b'] }, { tags: ['a', 'b'] }, {}],
    ['a changed list', { tags: ['a', 'b'] }, { tags: ['b'] }, { tags: ['b'] }],
  ])('%s', (_, before, after, changes) => {
    expect(changedFields<Record<string, unknown>>(before, after)).toEqual(changes);
  });
});

describe('an undoable edit', () => {
  interface Entry {
    title: string;
    notes: string;
    minutes: number;
  }

  it('sends the changed fields, undo their former values, each with the version seen last', async () => {
    const saves: unknown[] = [];
    let version = 3;
    const save = vi.fn(async (changes: object, ifVersion: string | undefined) => {
      saves.push([changes, ifVersion]);
      version += 1;
      return { version: String(version) };
    });
    const before = { title: 'Call', notes: 'Left a message', minutes: 30, version: '3', id: 'e1' };
    const after: Entry = { title: 'Call with Hale', notes: '', minutes: 30 };

    await undoableUpdate<Entry>({ label: 'Edited time entry', before, after, save, refresh: vi.fn(() => undefined) });
    await undoLast();
    await redoLast();

    expect(saves).toEqual([
      [{ title: 'Call with Hale', notes: null }, '3'],
      [{ title: 'Call', notes: 'Left a message' }, '4'],
      [{ title: 'Call with Hale', notes: null }, '5'],
    ]);
  });

  it('sends nothing and records nothing when nothing changed', async () => {
    const save = vi.fn();
    const done = await undoableUpdate<Entry>({
      label: 'Edited time entry',
      before: { title: 'Call', notes: null, minutes: 30 },
      after: { title: 'Call', notes: '', minutes: 30 },
      save,
      refresh: vi.fn(() => undefined),
    });
    expect(done).toBe(true);
    expect(save).not.toHaveBeenCalled();
    expect(undoStore.get()).toEqual([]);
    expect(noticeStore.get()).toEqual([]);
  });

  it('refreshes the area’s queries of the case when given the area', async () => {
    queryClient.setQueryData(['time', 'entries', 'm1'], []);
    queryClient.setQueryData(['time', 'entries', 'm2'], []);
    await undoableUpdate<Entry>({
      label: 'Edited time entry',
      before: { minutes: 30 },
      after: { minutes: 45 },
      save: async () => null,
      refresh: { area: 'time', matterId: 'm1' },
    });
    expect(queryClient.getQueryState(['time', 'entries', 'm1'])?.isInvalidated).toBe(true);
    expect(queryClient.getQueryState(['time', 'entries', 'm2'])?.isInvalidated).toBe(false);
  });
});

describe('an undoable removal', () => {
  it('removes again under the id the object came back with', async () => {
    const remove = vi.fn(async () => undefined);
    let n = 1;
    const restore = vi.fn(async () => `q-${(n += 1)}`);
    await undoableDelete({ label: 'Removed a question for Priya Anand', id: 'q-1', remove, restore, refresh: vi.fn(() => undefined) });
    await undoLast();
    await redoLast();
    await undoLast();
    await redoLast();
    expect(remove.mock.calls).toEqual([['q-1'], ['q-2'], ['q-3']]);
    expect(restore.mock.calls).toEqual([['q-1'], ['q-2']]);
  });

  it('keeps the id when the object comes back under it', async () => {
    const remove = vi.fn(async () => undefined);
    await undoableDelete({ label: 'Removed rate', id: 'r-1', remove, restore: async () => undefined, refresh: vi.fn(() => undefined) });
    await undoLast();
    await redoLast();
    expect(remove.mock.calls).toEqual([['r-1'], ['r-1']]);
  });
});
