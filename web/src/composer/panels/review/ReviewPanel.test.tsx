// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { act, cleanup, render, screen } from '@testing-library/react';
import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import type { Editor } from '@tiptap/core';
import { testEditor } from '../../editor/testEditor';
import { doc, para, text } from '../../testing/nodes';
import { testHost } from '../evidence/testHost.test-support';

// The list of tracked changes is read from the whole document; the panel reads it through this
// stand-in so the test can tell how often.
vi.mock('../../editor/changeList', async (importOriginal) => {
  const actual = await importOriginal<typeof import('../../editor/changeList')>();
  return { ...actual, changeList: vi.fn(actual.changeList) };
});
// The comment threads and exhibits are never answered here: the panel draws without them.
vi.mock('../../../service/request', () => ({ serviceRead: vi.fn(() => new Promise(() => {})), serviceWrite: vi.fn() }));

const { changeList } = await import('../../editor/changeList');
const { ReviewPanel } = await import('./ReviewPanel');
const { DOCUMENT_SETTLE_MS } = await import('../evidence/editorTick');

const paragraphs = Array.from({ length: 40 }, (_, i) => para(`bpara${String(i).padStart(10, '0')}`, text(`Paragraph ${i + 1} of the brief.`)));
let editor: Editor;

beforeEach(() => {
  vi.useFakeTimers();
  editor = testEditor(doc(...paragraphs));
  editor.commands.setTracking(true, { id: 'u-dana', name: 'Dana Whitlock' });
  render(
    <QueryClientProvider client={new QueryClient()}>
      <ReviewPanel host={testHost(editor)} />
    </QueryClientProvider>,
  );
});
afterEach(() => {
  cleanup();
  editor.destroy();
  vi.useRealTimers();
});

const readings = () => vi.mocked(changeList).mock.calls.length;

function type(keys: string): void {
  for (const key of keys) {
    act(() => {
      editor.view.dispatch(editor.state.tr.insertText(key, editor.state.selection.from));
    });
  }
}

describe('the review panel while the user types', () => {
  it('reads the tracked changes from the document once typing pauses, not on every key', () => {
    editor.commands.setTextSelection(5);
    const before = readings();
    type('abcde');
    expect(readings()).toBe(before);
    expect(screen.queryByText('Added “abcde”')).toBeNull();
    act(() => vi.advanceTimersByTime(DOCUMENT_SETTLE_MS));
    expect(readings()).toBe(before + 1);
    expect(screen.getByText('Added “abcde”')).not.toBeNull();
  });

  it('lists at once what accepting a change did', () => {
    editor.commands.setTextSelection(5);
    type('xy');
    act(() => vi.advanceTimersByTime(DOCUMENT_SETTLE_MS));
    act(() => screen.getByRole('button', { name: 'Accept' }).click());
    expect(screen.queryByText('Added “xy”')).toBeNull();
  });
});
