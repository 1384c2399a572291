// @vitest-environment jsdom
import { afterEach, describe, expect, it } from 'vitest';
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import type { Editor } from '@tiptap/core';
import { docOf, testEditor } from '../../editor/testEditor';
import { doc, para, text } from '../../testing/nodes';
import { noticeStore } from '../../../shared/notices';
import { testHost } from '../evidence/testHost.test-support';
import { AiPanel } from './AiPanel';
import { clearAiState } from './state';

let editor: Editor;
afterEach(() => {
  cleanup();
  editor?.destroy();
  clearAiState();
  noticeStore.set([]);
});

function open(canEdit = true, can: (capability: string) => boolean = () => true) {
  editor = testEditor(doc(para('bpara0000000001', text('The reefer unit failed at Dock 4.')), para('bpara0000000002', text('Next.'))));
  editor.commands.setTextSelection(3);
  render(<AiPanel host={testHost(editor, { canEdit, can })} />);
}

const command = () => screen.getByLabelText('Command') as HTMLSelectElement;
const choose = (key: string) => fireEvent.change(command(), { target: { value: key } });

describe('the Ask AI panel', () => {
  it('needs both AI capabilities', () => {
    open(true, (capability) => capability !== 'ai.query');
    expect(screen.getByText('No access to Ask Quorvane')).toBeTruthy();
  });

  it('offers a reader only the checking commands', () => {
    open(false);
    expect([...command().options].map((o) => o.textContent)).toEqual(['Find Support', 'Find Contradictions', 'Unsupported Facts', 'Ask', 'Deep Search']);
  });

  it('asks for a selection, and names the run button by command', () => {
    open();
    choose('rewrite');
    expect(screen.getByText('No selection')).toBeTruthy();
    expect((screen.getByRole('button', { name: 'Propose' }) as HTMLButtonElement).disabled).toBe(true);
    choose('supports');
    expect((screen.getByRole('button', { name: 'Check' }) as HTMLButtonElement).disabled).toBe(false);
    choose('search');
    fireEvent.change(screen.getByPlaceholderText('What to find'), { target: { value: 'ab' } });
    expect((screen.getByRole('button', { name: 'Search' }) as HTMLButtonElement).disabled).toBe(true);
  });

  it('drafts, inserts as a suggestion and accepts it from the list', async () => {
    open();
    fireEvent.change(screen.getByPlaceholderText('What to draft'), { target: { value: 'the reefer failure' } });
    fireEvent.click(screen.getByRole('button', { name: 'Propose' }));
    expect(screen.getByRole('button', { name: 'Working…' })).toBeTruthy();
    await screen.findByText('Proposal · Needs review');
    expect(screen.getByText('Checked').getAttribute('title')).toBe('Each statement matched its cited source');
    fireEvent.click(screen.getByRole('button', { name: 'Suggest Insertion' }));
    expect(noticeStore.get().map((n) => n.text)).toContain('Suggested in the document · Needs review');
    expect(screen.getByText('Suggestions in the Document')).toBeTruthy();
    expect(screen.getByText('Needs review')).toBeTruthy();
    await act(async () => fireEvent.click(screen.getByRole('button', { name: 'Accept' })));
    expect(screen.queryByText('Suggestions in the Document')).toBeNull();
    expect(docOf(editor).content[1]!.content![0]!.marks).toEqual([{ type: 'aiOrigin', attrs: expect.objectContaining({ kind: 'draft' }) }]);
  });

  it('keeps the state of each document when the panel comes back', async () => {
    open();
    fireEvent.change(screen.getByPlaceholderText('What to draft'), { target: { value: 'kept text' } });
    cleanup();
    render(<AiPanel host={testHost(editor)} />);
    expect((screen.getByPlaceholderText('What to draft') as HTMLTextAreaElement).value).toBe('kept text');
  });
});
