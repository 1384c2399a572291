// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import type { Editor } from '@tiptap/core';
import type { UseQueryResult } from '@tanstack/react-query';
import type { EvidenceSnapshot } from '../../content/document';
import { docOf, testEditor } from '../../editor/testEditor';
import { doc, node, para, text } from '../../testing/nodes';
import { noticeStore } from '../../../shared/notices';
import { redoStore, undoLast, undoStore } from '../../../shared/undo';
import { testHost } from './testHost.test-support';
import type { EvidenceHit, ExhibitList } from './types';

const sent: Array<{ method: string; path: string; body: unknown }> = [];
vi.mock('../../../service/request', () => ({
  serviceWrite: vi.fn(async (method: string, path: string, body: unknown) => {
    sent.push({ method, path, body });
    return path.endsWith('/exhibits') && method === 'PATCH' ? { style: 'number', items: [] } : { evidenceId: 'x', label: '1' };
  }),
  serviceRead: vi.fn(),
}));

const { HitCard } = await import('./HitCard');
const { ExhibitsSection, privilegeText } = await import('./ExhibitsSection');
const { paragraphAtCursor } = await import('./context');
const { searchActive } = await import('./data');

const SNAP: EvidenceSnapshot = { code: 'HFI-0004', title: 'Email: reefer unit failure', batesBegin: null, batesEnd: null, privilege: 'NON_PRIVILEGED', confidentiality: null, date: null };
const HIT: EvidenceHit = {
  id: 'hfi-0004', code: 'HFI-0004', title: 'Email: reefer unit failure', type: 'EMAIL', custodian: null, snapshot: SNAP,
  snippet: 'The unit failed.', reason: { kind: 'supports', factCode: 'F-1', fact: 'The reefer failed.' },
};
const exhibit = (id: string, label: string, privilege = 'NON_PRIVILEGED') => ({
  evidenceId: id, label, description: null, snapshot: { ...SNAP, code: id.toUpperCase(), privilege },
});
const LIST: ExhibitList = { style: 'number', items: [exhibit('hfi-0001', '1'), exhibit('hfi-0002', '2', 'ATTORNEY_CLIENT'), exhibit('hfi-0003', '3')] };
const asQuery = (data: ExhibitList) => ({ data, isError: false, error: null }) as unknown as UseQueryResult<ExhibitList>;

let editor: Editor;
beforeEach(() => {
  sent.length = 0;
  undoStore.set([]);
  redoStore.set([]);
  noticeStore.set([]);
  editor = testEditor(doc(para('bpara0000000001', text('The reefer failed at Dock 4.'))));
});
afterEach(() => {
  cleanup();
  editor.destroy();
});

describe('a hit card', () => {
  it('shows an exhibit as "Ex. <label>" with no Exhibit button', () => {
    render(<HitCard host={testHost(editor)} hit={HIT} exhibit="B" citedHere={false} exhibitsKnown />);
    expect(screen.getByText('Ex. B')).toBeTruthy();
    expect(screen.queryByRole('button', { name: 'Exhibit' })).toBeNull();
    expect(screen.getByText('F-1: The reefer failed.')).toBeTruthy();
  });

  it('offers Exhibit for a document that is none, and makes it one undoably', async () => {
    render(<HitCard host={testHost(editor)} hit={HIT} exhibit={null} citedHere exhibitsKnown />);
    expect(screen.getByText('Cited here')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Exhibit' }));
    await vi.waitFor(() => expect(noticeStore.get()[0]?.text).toBe('Made HFI-0004 an exhibit'));
    expect(sent).toEqual([{ method: 'POST', path: '/api/v1/matters/sample-harlow-v-brightline/composer/doc-1/exhibits', body: { evidenceId: 'hfi-0004' } }]);
  });

  it('shows only Open to a reader', () => {
    render(<HitCard host={testHost(editor, { canEdit: false })} hit={HIT} exhibit={null} citedHere={false} exhibitsKnown />);
    expect(screen.getAllByRole('button').map((b) => b.textContent)).toEqual(['HFI-0004', 'Open']);
  });

  it('cites at the cursor: a space and the citation; a footnote with the exhibit label', () => {
    const host = testHost(editor);
    editor.commands.setTextSelection(5);
    render(<HitCard host={host} hit={HIT} exhibit="2" citedHere={false} exhibitsKnown />);
    fireEvent.click(screen.getByRole('button', { name: 'Cite' }));
    fireEvent.click(screen.getByRole('button', { name: 'Footnote' }));
    const inline = docOf(editor).content[0]!.content!;
    expect(inline.map((n) => n.type === 'text' ? n.text : n.type)).toEqual(['The  ', 'evidenceCite', 'footnote', 'reefer failed at Dock 4.']);
    expect(inline[2]!.attrs).toMatchObject({ evidenceId: 'hfi-0004', text: 'Ex. 2 (Email: reefer unit failure).' });
  });
});

describe('the exhibits section', () => {
  it('disables Move Up on the first and Move Down on the last', () => {
    render(<ExhibitsSection host={testHost(editor)} query={asQuery(LIST)} />);
    const up = screen.getAllByRole('button', { name: 'Move Up' }) as HTMLButtonElement[];
    const down = screen.getAllByRole('button', { name: 'Move Down' }) as HTMLButtonElement[];
    expect(up.map((b) => b.disabled)).toEqual([true, false, false]);
    expect(down.map((b) => b.disabled)).toEqual([false, false, true]);
    expect(screen.getByText('attorney client')).toBeTruthy();
  });

  it('moving the second up sends the first two swapped, and undo sends the old order', async () => {
    render(<ExhibitsSection host={testHost(editor)} query={asQuery(LIST)} />);
    fireEvent.click(screen.getAllByRole('button', { name: 'Move Up' })[1]!);
    await vi.waitFor(() => expect(noticeStore.get()[0]?.text).toBe('Moved HFI-0002 up'));
    expect(sent[0]!.body).toEqual({ order: ['hfi-0002', 'hfi-0001', 'hfi-0003'] });
    await undoLast();
    expect(sent[1]!.body).toEqual({ order: ['hfi-0001', 'hfi-0002', 'hfi-0003'] });
  });

  it('saves a changed description on Enter once, blank as null', async () => {
    render(<ExhibitsSection host={testHost(editor)} query={asQuery(LIST)} />);
    const field = screen.getAllByLabelText('Description')[0]!;
    fireEvent.change(field, { target: { value: 'The contract' } });
    fireEvent.keyDown(field, { key: 'Enter' });
    fireEvent.blur(field);
    await vi.waitFor(() => expect(noticeStore.get()[0]?.text).toBe('Described Exhibit 1'));
    expect(sent).toHaveLength(1);
    expect(sent[0]).toMatchObject({ method: 'PATCH', body: { description: 'The contract' } });
    fireEvent.blur(screen.getAllByLabelText('Description')[1]!);
    expect(sent).toHaveLength(1);
  });

  it('says None without exhibits', () => {
    render(<ExhibitsSection host={testHost(editor)} query={asQuery({ style: 'letter', items: [] })} />);
    expect(screen.getByText('None')).toBeTruthy();
  });
});

describe('the context', () => {
  it('reads the block at the cursor and what it cites', () => {
    editor.destroy();
    editor = testEditor(doc(
      para('bpara0000000001', text('First.')),
      para('bpara0000000002', text('Cites '), node('evidenceCite', { id: 'c1', evidenceId: 'hfi-0004', snapshot: SNAP, origin: 'HUMAN' })),
    ));
    editor.commands.setTextSelection(10);
    expect(paragraphAtCursor(editor)).toEqual({ text: 'Cites ', cited: [{ evidenceId: 'hfi-0004', code: 'HFI-0004', title: SNAP.title }] });
  });

  it.each([
    ['', '', false], ['eleven char', '', false], ['twelve chars', '', true], ['', 'x', true], ['', '   ', false],
  ])('text %j with query %j searches: %s', (t, q, expected) => {
    expect(searchActive(t, q)).toBe(expected);
  });

  it.each([['NON_PRIVILEGED', null], ['ATTORNEY_WORK_PRODUCT', 'attorney work product'], [null, null]])('privilege %s shows %s', (p, shown) => {
    expect(privilegeText(p)).toBe(shown);
  });
});
