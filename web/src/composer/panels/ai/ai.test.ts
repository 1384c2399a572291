// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { Editor } from '@tiptap/core';
import { TextSelection } from '@tiptap/pm/state';
import type { DocNode, EvidenceSnapshot } from '../../content/document';
import { blockStart, docOf, testEditor } from '../../editor/testEditor';
import { doc, head, node, numberedPara, para, text } from '../../testing/nodes';
import { canRun, aiCommand } from './commands';
import { applyReply, decideGroup } from './apply';
import { decisionBody } from './data';
import {
  ALL_FAILED, TEXT_CHANGED, droppedCitations, droppedText, insertableSegments, isFlagged, isHeld,
  type AiCommandReply, type AiSegment,
} from './reply';
import { buildRequest } from './request';
import { clearAiState } from './state';
import { suggestionGroups } from './suggestions';
import { WatchedTarget } from './target';

const SNAP: EvidenceSnapshot = { code: 'HFI-0004', title: 'Email', batesBegin: null, batesEnd: null, privilege: 'NON_PRIVILEGED', confidentiality: null, date: '2024-07-19' };
const SNAP2: EvidenceSnapshot = { ...SNAP, code: 'HFI-0005', title: 'Report' };
const cite = (id: string, evidenceId: string, snapshot: EvidenceSnapshot) =>
  node('evidenceCite', { id, evidenceId, page: null, pinCite: null, quote: null, snapshot, origin: 'HUMAN' });
const NOW = new Date('2026-03-02T10:00:00.000Z');

function seg(textValue: string, extra: Partial<AiSegment> = {}): AiSegment {
  return {
    text: textValue, citations: [], inference: false, newParagraph: false, violations: [],
    trust: { status: 'VERIFIED', failures: [], notes: [], second: null }, ...extra,
  };
}

function reply(command: AiCommandReply['command'], segments: AiSegment[], evidence: Record<string, EvidenceSnapshot> = {}): AiCommandReply {
  return { actionId: 'act-1', command, proposes: true, segments, missing: null, notes: null, evidence };
}

let editor: Editor;
afterEach(() => {
  editor?.destroy();
  clearAiState();
});

function select(from: number, to: number): void {
  editor.view.dispatch(editor.state.tr.setSelection(TextSelection.create(editor.state.doc, from, to)));
}

const blocks = (): DocNode[] => docOf(editor).content;

describe('the request', () => {
  it('sends the section, paragraph, block id and the selection with markers and line breaks', () => {
    editor = testEditor(doc(
      head('bhead0000000001', 1, 'Facts'),
      para('bpara0000000001', text('Unit failed '), cite('c1', 'hfi-0004', SNAP), text(' at Dock 4.')),
      para('bpara0000000002', text('Loss followed '), cite('c2', 'hfi-0005', SNAP2)),
    ));
    const from = blockStart(editor, 1) + 5;
    const to = blockStart(editor, 2) + editor.state.doc.child(2).content.size;
    select(from, to);
    const { body, target } = buildRequest(editor, 'rewrite', '  shorter  ');
    expect(body).toEqual({
      command: 'rewrite',
      instruction: 'shorter',
      section: 'Facts',
      paragraph: 'Unit failed  at Dock 4.',
      selection: 'failed [[cite:1]] at Dock 4.\nLoss followed [[cite:2]]',
      blockId: 'bpara0000000001',
    });
    expect(target.kept.map((k) => k.code)).toEqual(['HFI-0004', 'HFI-0005']);
  });

  it('cuts each text to its limit', () => {
    editor = testEditor(doc(para('bpara0000000001', text('x'.repeat(9000)))));
    select(1, 9001);
    const { body } = buildRequest(editor, 'concise', 'y'.repeat(2500));
    expect([body.instruction!.length, body.paragraph.length, body.selection.length]).toEqual([2000, 8000, 8000]);
  });
});

describe('commands', () => {
  it.each([
    ['draft', 'x', '', false], ['draft', 'xy', '', true], ['search', 'xy', '', false], ['search', 'xyz', '', true],
    ['rewrite', '', '', false], ['rewrite', '', 'a', true], ['supports', '', '', true],
  ] as const)('%s with input %j and selection %j runs: %s', (key, input, selection, expected) => {
    expect(canRun(aiCommand(key), input, selection)).toBe(expected);
  });
});

describe('held and flagged passages', () => {
  const held = seg('a', { violations: [{ rule: 'FAM-1.2', message: 'Family' }] });
  const heldLaw = seg('b', { violations: [{ rule: 'No legal authorities', message: 'Law' }] });
  const failed = seg('c', { trust: { status: 'FAILED', failures: [{ rule: 'x', message: 'No match' }], notes: [], second: null } });
  const contradicted = seg('d', { trust: { status: 'VERIFIED', failures: [], notes: [], second: { support: 'CONTRADICTED' } } });
  const violated = seg('e', { violations: [{ rule: 'Tone', message: 'Too strong' }] });
  const clean = seg('f');

  it.each([
    ['FAM-1 rule', held, true, false], ['no legal authorities', heldLaw, true, false], ['failed trust', failed, false, true],
    ['contradicted on the second check', contradicted, false, true], ['other violation', violated, false, true], ['clean', clean, false, false],
  ])('%s: held %s, flagged %s', (_, segment, h, f) => {
    expect([isHeld(segment), isFlagged(segment)]).toEqual([h, f]);
  });

  it.each([
    ['123456789', ['f']],
    ['1234567890', ['c', 'f']],
    ['  123456789  ', ['f']],
  ])('with the reason %j inserts %j', (reason, expected) => {
    expect(insertableSegments([held, failed, clean], reason).map((s) => s.text)).toEqual(expected);
  });
});

describe('dropped citations', () => {
  it('counts the kept citations no marker uses', () => {
    expect(droppedCitations([seg('kept [[cite:2]] only')], 2)).toEqual([1]);
    expect(droppedText(1)).toBe('1 citation dropped; kept at the end');
    expect(droppedText(2)).toBe('2 citations dropped; kept at the end');
    expect(droppedText(0)).toBeNull();
  });
});

function setUp(...content: DocNode[]): void {
  editor = testEditor(doc(...content));
  editor.commands.setTracking(false, { id: 'u-ada', name: 'Ada Reyes' });
}

const AI_INS = { type: 'insertion', attrs: { authorId: 'u-ada', author: 'Ada Reyes', at: NOW.toISOString(), origin: 'AI' } };
const aiMark = (kind = 'draft') => ({ type: 'aiOrigin', attrs: { actionId: 'act-1', kind } });

describe('inserting a reply', () => {
  it('adds a rewrite’s dropped citation at the end, both back with new ids', () => {
    setUp(para('bpara0000000001', text('Unit failed '), cite('c1', 'hfi-0004', SNAP), text(' and spoiled '), cite('c2', 'hfi-0005', SNAP2)));
    const end = blockStart(editor, 0) + editor.state.doc.child(0).content.size;
    select(blockStart(editor, 0), end);
    const { target } = buildRequest(editor, 'rewrite', '');
    const watched = new WatchedTarget(editor, target);
    const answer = reply('rewrite', [seg('The unit spoiled the load [[cite:2]].')]);
    expect(droppedText(droppedCitations(answer.segments, target.kept.length).length)).toBe('1 citation dropped; kept at the end');
    expect(applyReply(editor, answer, watched, '', NOW)).toBeNull();
    const content = blocks()[0]!.content!;
    const inserted = content.filter((n) => n.marks?.some((m) => m.type === 'insertion'));
    expect(inserted.map((n) => n.type === 'text' ? n.text : n.attrs!.evidenceId)).toEqual(['The unit spoiled the load ', 'hfi-0005', '. ', 'hfi-0004']);
    const newIds = inserted.filter((n) => n.type === 'evidenceCite').map((n) => n.attrs!.id);
    expect(newIds).not.toContain('c1');
    expect(newIds).not.toContain('c2');
    const deleted = content.filter((n) => n.marks?.some((m) => m.type === 'deletion'));
    expect(deleted).toHaveLength(4);
    expect(deleted[0]!.marks).toContainEqual({ type: 'deletion', attrs: { ...AI_INS.attrs } });
  });

  it('enters a draft as an AI tracked change with tracking off, after the block and numbered like it', () => {
    setUp(numberedPara('bpara0000000001', text('First.')), numberedPara('bpara0000000002', text('Second.')));
    select(blockStart(editor, 0) + 2, blockStart(editor, 0) + 2);
    const { target } = buildRequest(editor, 'draft', 'the failure');
    const watched = new WatchedTarget(editor, target);
    const answer = reply('draft', [
      seg('The unit failed.', { citations: [{ kind: 'EVIDENCE', id: 'hfi-0004', label: 'HFI-0004', page: null }, { kind: 'PLEADING', id: 'p1', label: 'Compl. ¶ 4', page: null }] }),
      seg('It caused the loss.', { inference: true }),
      seg('New thought.', { newParagraph: true }),
    ], { 'hfi-0004': SNAP });
    expect(applyReply(editor, answer, watched, '', NOW)).toBeNull();
    const [first, drafted, second, third] = blocks();
    expect(first!.content![0]!.text).toBe('First.');
    expect(third!.content![0]!.text).toBe('Second.');
    expect(drafted!.attrs!.numbered).toBe(true);
    expect(drafted!.attrs!.blockId).not.toBe('bpara0000000001');
    expect(drafted!.content!.map((n) => n.text ?? n.type)).toEqual(['The unit failed. ', 'evidenceCite', ' (Compl. ¶ 4)', ' It caused the loss.']);
    expect(drafted!.content![0]!.marks).toEqual([AI_INS, aiMark()]);
    expect(drafted!.content![3]!.marks).toEqual([AI_INS, aiMark('inference')]);
    expect(second!.content![0]!.text).toBe('New thought.');
    const groups = suggestionGroups(editor.state.doc);
    expect(groups).toHaveLength(1);
    expect(groups[0]!.actionId).toBe('act-1');
  });

  it('puts one AI footnote at the end of the selection, citing the record', () => {
    setUp(para('bpara0000000001', text('The unit failed. Then more.')));
    select(blockStart(editor, 0), blockStart(editor, 0) + 16);
    const { target } = buildRequest(editor, 'footnote', '');
    const watched = new WatchedTarget(editor, target);
    applyReply(editor, reply('footnote', [seg('Email reports it', { citations: [{ kind: 'EVIDENCE', id: 'hfi-0004', label: 'HFI-0004', page: 2 }] })], { 'hfi-0004': SNAP }), watched, '', NOW);
    const content = blocks()[0]!.content!;
    expect(content.map((n) => n.type)).toEqual(['text', 'footnote', 'text']);
    expect(content[1]!.attrs).toMatchObject({ text: 'Email reports it (HFI-0004 at 2).', origin: 'AI' });
  });

  it('refuses when every passage failed and no reason is given', () => {
    setUp(para('bpara0000000001', text('Text.')));
    select(1, 5);
    const watched = new WatchedTarget(editor, buildRequest(editor, 'concise', '').target);
    const failed = seg('x', { violations: [{ rule: 'Tone', message: 'm' }] });
    expect(applyReply(editor, reply('concise', [failed]), watched, 'too short', NOW)).toBe(ALL_FAILED);
  });
});

describe('where the answer goes follows later edits', () => {
  it('lands a draft after its block even when text was typed above and a paragraph added after', () => {
    setUp(para('bpara0000000001', text('Top.')), para('bpara0000000002', text('Asked about.')), para('bpara0000000003', text('Last.')));
    select(blockStart(editor, 1) + 1, blockStart(editor, 1) + 1);
    const watched = new WatchedTarget(editor, buildRequest(editor, 'draft', 'more').target);
    editor.view.dispatch(editor.state.tr.insertText('Typed above. ', blockStart(editor, 0)));
    applyReply(editor, reply('draft', [seg('Drafted.')]), watched, '', NOW);
    expect(blocks().map((b) => b.content?.map((n) => n.text).join(''))).toEqual(['Typed above. Top.', 'Asked about.', 'Drafted.', 'Last.']);
  });

  it('still rewrites a selection whose text is intact after typing above it', () => {
    setUp(para('bpara0000000001', text('Top.')), para('bpara0000000002', text('Rewrite me.')));
    select(blockStart(editor, 1), blockStart(editor, 1) + 11);
    const watched = new WatchedTarget(editor, buildRequest(editor, 'rewrite', '').target);
    editor.view.dispatch(editor.state.tr.insertText('More text above. ', blockStart(editor, 0)));
    expect(applyReply(editor, reply('rewrite', [seg('Rewritten.')]), watched, '', NOW)).toBeNull();
    const second = blocks()[1]!.content!;
    expect(second.map((n) => [n.text, n.marks?.[0]?.type])).toEqual([['Rewrite me.', 'deletion'], ['Rewritten.', 'insertion']]);
  });

  it.each([
    ['edited inside', (e: Editor) => e.view.dispatch(e.state.tr.insertText('X', blockStart(e, 1) + 3))],
    ['deleted', (e: Editor) => e.view.dispatch(e.state.tr.delete(blockStart(e, 1) - 1, blockStart(e, 1) + 12))],
  ])('refuses a rewrite whose text was %s', (_, edit) => {
    setUp(para('bpara0000000001', text('Top.')), para('bpara0000000002', text('Rewrite me.')));
    select(blockStart(editor, 1), blockStart(editor, 1) + 11);
    const watched = new WatchedTarget(editor, buildRequest(editor, 'rewrite', '').target);
    edit(editor);
    const before = JSON.stringify(docOf(editor));
    expect(applyReply(editor, reply('rewrite', [seg('Rewritten.')]), watched, '', NOW)).toBe(TEXT_CHANGED);
    expect(JSON.stringify(docOf(editor))).toBe(before);
  });
});

describe('suggestions in the document', () => {
  it('accepts a group and sends the remembered reason as override', async () => {
    setUp(para('bpara0000000001', text('Text here.')));
    select(1, 1);
    const watched = new WatchedTarget(editor, buildRequest(editor, 'draft', 'more').target);
    const flagged = seg('Flagged.', { trust: { status: 'FAILED', failures: [{ rule: 'x', message: 'No match' }], notes: [], second: null } });
    expect(applyReply(editor, reply('draft', [flagged]), watched, 'Counsel checked it.', NOW)).toBeNull();
    const [group] = suggestionGroups(editor.state.doc);
    expect(group!.text).toBe('Flagged.');
    const send = vi.fn(() => Promise.resolve());
    decideGroup(editor, group!, 'accept', send);
    expect(send).toHaveBeenCalledWith('act-1', 'accept', 'Counsel checked it.');
    expect(decisionBody('accept', 'Counsel checked it.')).toEqual({ decision: 'accept', override: 'Counsel checked it.' });
    expect(decisionBody('accept', '123456789')).toEqual({ decision: 'accept' });
    expect(decisionBody('reject', 'Counsel checked it.')).toEqual({ decision: 'reject' });
    expect(suggestionGroups(editor.state.doc)).toEqual([]);
    expect(blocks()[1]!.content).toEqual([{ type: 'text', text: 'Flagged.', marks: [aiMark()] }]);
  });

  it('shows a rewrite group with its inserted text, a deletion alone as "Deleted text"', () => {
    setUp(para('bpara0000000001', text('Remove me.')));
    select(1, 11);
    const watched = new WatchedTarget(editor, buildRequest(editor, 'concise', '').target);
    applyReply(editor, reply('concise', [seg('Short.')]), watched, '', NOW);
    expect(suggestionGroups(editor.state.doc).map((g) => g.text)).toEqual(['Short.']);
    const ins = suggestionGroups(editor.state.doc)[0]!.changes.filter((c) => c.kind === 'insertion');
    editor.commands.acceptChanges(ins);
    expect(suggestionGroups(editor.state.doc).map((g) => g.text)).toEqual(['Deleted text']);
  });
});
