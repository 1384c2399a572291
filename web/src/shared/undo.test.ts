// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

import { noticeStore } from './notices';
import { performOnce, performUndoable, redoLast, redoStore, undoLast, undoStore, type UndoAction } from './undo';

function texts(): string[] {
  return noticeStore.get().map((notice) => notice.text);
}

/** An edit of one value, so that every test can see what undo and redo did to the data. */
function editor(initial = 0) {
  const data = { value: initial };
  const edit = (to: number, label = `Updated EX-${to}`): UndoAction => {
    let from = data.value;
    return {
      label,
      run: async () => {
        from = data.value;
        data.value = to;
      },
      undo: async () => {
        data.value = from;
      },
    };
  };
  return { data, edit };
}

function deferred() {
  let resolve!: () => void;
  const promise = new Promise<void>((done) => (resolve = done));
  return { promise, resolve };
}

beforeEach(() => {
  undoStore.set([]);
  redoStore.set([]);
  noticeStore.set([]);
});

describe('undo and redo', () => {
  it('announces the change with an Undo button and walks back and forth', async () => {
    const { data, edit } = editor();
    const refresh = vi.fn();
    await expect(performUndoable({ ...edit(1), refresh })).resolves.toBe(true);
    expect(noticeStore.get().at(-1)).toMatchObject({ text: 'Updated EX-1', action: { label: 'Undo' } });

    await undoLast();
    expect(data.value).toBe(0);
    expect(texts().at(-1)).toBe('Undid updated EX-1');
    await redoLast();
    expect(data.value).toBe(1);
    expect(texts().at(-1)).toBe('Redid updated EX-1');
    expect(refresh).toHaveBeenCalledTimes(3);
  });

  it('keeps the last 50 of 51 actions', async () => {
    const { data, edit } = editor();
    for (let to = 1; to <= 51; to++) await performUndoable(edit(to));
    for (let i = 0; i < 50; i++) await undoLast();
    expect(data.value).toBe(1);
    expect(undoStore.get()).toHaveLength(0);
    await undoLast();
    expect(data.value).toBe(1);
    expect(redoStore.get()).toHaveLength(50);
  });

  it('forgets what could be redone once a new action runs', async () => {
    const { data, edit } = editor();
    await performUndoable(edit(1));
    await undoLast();
    await performUndoable(edit(2));
    await redoLast();
    expect(data.value).toBe(2);
    expect(redoStore.get()).toEqual([]);
  });

  it('runs two quick presses one after the other, the second on the action before', async () => {
    const { data, edit } = editor();
    await performUndoable(edit(1));
    const slow = edit(2);
    const gate = deferred();
    const undoSlow = slow.undo;
    slow.undo = async () => {
      await gate.promise;
      await undoSlow();
    };
    await performUndoable(slow);

    const first = undoLast();
    const second = undoLast();
    gate.resolve();
    await Promise.all([first, second]);
    expect(data.value).toBe(0);
    expect(redoStore.get().map((action) => action.label)).toEqual(['Updated EX-2', 'Updated EX-1']);

    const redoFirst = redoLast();
    const redoSecond = redoLast();
    await Promise.all([redoFirst, redoSecond]);
    expect(data.value).toBe(2);
  });

  it('leaves a failed undo to be tried again', async () => {
    const { edit } = editor();
    const action = edit(1);
    await performUndoable(action);
    action.undo = () => Promise.reject({ code: 'network', message: '' });
    await undoLast();
    expect(noticeStore.get().at(-1)).toMatchObject({ text: 'Couldn’t undo that.', tone: 'error' });
    expect(undoStore.get()).toEqual([action]);
  });

  it('records nothing when the change fails and keeps what could be redone', async () => {
    const { edit } = editor();
    await performUndoable(edit(1));
    await undoLast();
    const failing = { ...edit(2), run: () => Promise.reject({ code: 'conflict', message: 'Someone else saved.' }) };
    await expect(performUndoable(failing)).resolves.toBe(false);
    expect(texts().at(-1)).toBe('Someone else saved.');
    expect(undoStore.get()).toEqual([]);
    expect(redoStore.get()).toHaveLength(1);
  });

  it('does nothing and says nothing with empty lists', async () => {
    await undoLast();
    await redoLast();
    expect(texts()).toEqual([]);
  });
});

describe('undo in a text field', () => {
  afterEach(() => {
    document.body.replaceChildren();
  });

  it.each(['input', 'textarea', 'editable'])('in a focused %s is the field’s own', async (kind) => {
    const { data, edit } = editor();
    await performUndoable(edit(1));
    const field = kind === 'editable' ? document.createElement('div') : document.createElement(kind);
    if (kind === 'editable') {
      field.setAttribute('contenteditable', 'true');
      field.tabIndex = 0;
    }
    document.body.append(field);
    field.focus();
    const exec = vi.fn(() => true);
    document.execCommand = exec;

    await undoLast();
    await redoLast();
    expect(exec.mock.calls).toEqual([['undo'], ['redo']]);
    expect(data.value).toBe(1);
    expect(undoStore.get()).toHaveLength(1);
  });
});

describe('performOnce', () => {
  it('announces without an Undo button and records nothing', async () => {
    const refresh = vi.fn();
    await expect(performOnce('Deleted Fact 3', async () => {}, refresh)).resolves.toBe(true);
    expect(noticeStore.get().at(-1)).toEqual({ id: expect.any(Number), text: 'Deleted Fact 3', tone: 'info' });
    expect(refresh).toHaveBeenCalledOnce();
    expect(undoStore.get()).toEqual([]);
  });

  it('shows the failure and refreshes nothing', async () => {
    const refresh = vi.fn();
    await expect(performOnce('Timer started', () => Promise.reject('offline'), refresh)).resolves.toBe(false);
    expect(texts().at(-1)).toBe('That didn’t save. offline');
    expect(refresh).not.toHaveBeenCalled();
  });
});
