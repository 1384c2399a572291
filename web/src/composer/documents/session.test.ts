// @vitest-environment jsdom
import type { Editor } from '@tiptap/core';
import { Node as ProseMirrorNode } from '@tiptap/pm/model';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

import { driveKey } from '../../service/localSettings';
import { wordCount, type ComposerDoc } from '../content';
import { openDocument } from '../editor/openDocument';
import { doc, para, text } from '../testing/nodes';
import { draftText } from './drafts';
import { DOC_ID, FakeComposer, MATTER, sha, startDoc, startFakeComposer } from './fakeService.test-support';
import { openStoredDocument } from './opening';
import { lockPresentation, saveText } from './presentation';
import { AUTOSAVE_MS, CONFLICT_BANNER, DERIVED_MS, DocumentSession, LOCK_CHECK_MS, RETRY_MS, RETRYING } from './session';

vi.mock('../../service/shell', async (real) => (await import('../../service/shell.fake')).mockShellModule(await real()));

const DRAFT = `Composer/${DOC_ID}.json`;

let service: FakeComposer;
let sessions: DocumentSession[] = [];
let editors: Editor[] = [];
let reloads = 0;

beforeEach(() => {
  service = startFakeComposer();
  reloads = 0;
});

afterEach(async () => {
  for (const session of sessions) await session.dispose({ keepLock: true }).catch(() => {});
  for (const editor of editors) editor.destroy();
  sessions = [];
  editors = [];
  vi.useRealTimers();
});

function onDrive(text = draftText(startDoc())): void {
  service.location = 'FIRM_DRIVE';
  service.content = null;
  service.files.set(DRAFT, text);
}

/** Opens d1 as the window does, attaches an editor and lets the first lock check answer. */
async function open(options: { mayEdit?: boolean } = {}) {
  const record = await openStoredDocument(MATTER, DOC_ID);
  const session = new DocumentSession({
    matterId: MATTER,
    record,
    mayEdit: options.mayEdit ?? true,
    reload: () => {
      reloads += 1;
    },
  });
  const { editor, contentError } = openDocument({ element: document.createElement('div'), content: record.document.content });
  session.attach(editor, contentError);
  sessions.push(session);
  editors.push(editor);
  await vi.advanceTimersByTimeAsync(0);
  return { session, editor };
}

function type(editor: Editor, words: string): void {
  editor.commands.insertContentAt(editor.state.doc.content.size - 1, words);
}

const state = (session: DocumentSession) => session.getSnapshot();

/** A draft of forty short paragraphs, as its file holds it. */
const briefDraft = () => draftText(doc(...Array.from({ length: 40 }, (_, i) => para(`b${i}`, text(`Paragraph ${i} of the brief.`)))));

describe('autosave', () => {
  it('waits for 1,200 ms without a change, however long the typing goes on', async () => {
    const { session, editor } = await open();
    for (let i = 0; i < 5; i += 1) {
      type(editor, ' more');
      await vi.advanceTimersByTimeAsync(AUTOSAVE_MS - 100);
    }
    expect(service.puts).toHaveLength(0);
    expect(state(session).saveState).toBe('dirty');
    await vi.advanceTimersByTimeAsync(100);
    expect(service.puts).toHaveLength(1);
    expect(service.puts[0]).toMatchObject({ baseVersionId: '1' });
    expect(JSON.stringify(service.puts[0]!.content)).toContain('First text. more more more more more');
    expect(state(session).saveState).toBe('saved');
    expect(state(session).meta.currentVersionId).toBe('2');
  });

  it('runs one save at a time; a flush during a save waits and then sends on the new base', async () => {
    const { session, editor } = await open();
    service.holdPuts = true;
    type(editor, ' one');
    const first = session.flush();
    await vi.advanceTimersByTimeAsync(0);
    type(editor, ' two');
    const second = session.flush();
    await vi.advanceTimersByTimeAsync(0);
    expect(service.held).toHaveLength(1);
    expect(state(session).saveState).toBe('saving');
    service.held[0]!.release();
    await vi.advanceTimersByTimeAsync(0);
    expect(service.held).toHaveLength(2);
    expect(service.held[1]!.request.body).toMatchObject({ baseVersionId: '2' });
    service.held[1]!.release();
    await expect(first).resolves.toBe(false);
    await expect(second).resolves.toBe(true);
    expect(state(session).saveState).toBe('saved');
  });

  it('does nothing without a change', async () => {
    const { session } = await open();
    await expect(session.flush()).resolves.toBe(true);
    expect(service.puts).toHaveLength(0);
  });
});

describe('a save that fails', () => {
  it.each([
    ['409', { status: 409, code: 'stale', message: 'This document changed elsewhere.' }, 'conflict', CONFLICT_BANNER, 'Changed elsewhere', false],
    ['failure without a message', { status: 0, code: 'network', message: '' }, 'error', RETRYING, 'Not saved', true],
    ['failure with a message', { status: 503, code: 'unavailable', message: 'The service is busy.' }, 'error', 'The service is busy.', 'Not saved', true],
    ['423', { status: 423, code: 'locked', message: 'Avery Reyes is editing this document.' }, 'error', 'Avery Reyes is editing this document.', 'Not saved', false],
  ])('on a %s', async (_name, refusal, saveState, banner, text, retries) => {
    const { session, editor } = await open();
    let refused = 0;
    service.override = (request) => {
      if (request.method !== 'PUT' || refused > 0) return undefined;
      refused += 1;
      throw refusal;
    };
    type(editor, ' lost?');
    await session.flush();
    const snapshot = state(session);
    expect(snapshot.saveState).toBe(saveState);
    expect(snapshot.banner?.text).toBe(banner);
    expect(saveText(snapshot.saveState, snapshot.savedAt)).toBe(text);
    expect(session.unsaved).toBe(true);
    await vi.advanceTimersByTimeAsync(RETRY_MS);
    expect(service.puts).toHaveLength(retries ? 2 : 1);
    if (retries) {
      expect(state(session).saveState).toBe('saved');
      expect(state(session).banner).toBeNull();
    } else {
      expect(state(session).editable).toBe(false);
      expect(editor.isEditable).toBe(false);
    }
  });

  it('after a 409 offers Reload, and no blur, visibility change or close sends anything more', async () => {
    onDrive();
    const { session, editor } = await open();
    service.override = (request) => {
      if (request.method === 'PUT') throw { status: 409, code: 'stale', message: 'x' };
      return undefined;
    };
    type(editor, ' mine');
    await session.flush();
    const writes = service.driveWrites.length;
    const puts = service.puts.length;
    expect(state(session).banner?.action?.label).toBe('Reload');
    window.dispatchEvent(new Event('blur'));
    document.dispatchEvent(new Event('visibilitychange'));
    await vi.advanceTimersByTimeAsync(RETRY_MS * 2);
    await expect(session.flush()).resolves.toBe(false);
    expect(service.puts).toHaveLength(puts);
    expect(service.driveWrites).toHaveLength(writes);
    state(session).banner!.action!.run();
    expect(reloads).toBe(1);
  });

  it('after a 423 stops editing until the lock is the user’s again', async () => {
    const { session, editor } = await open();
    service.override = (request) => {
      if (request.method === 'PUT') throw { status: 423, code: 'locked', message: 'Avery Reyes is editing this document.' };
      return undefined;
    };
    type(editor, ' typed');
    await session.flush();
    expect(state(session).lock.mine).toBe(false);
    window.dispatchEvent(new Event('blur'));
    await vi.advanceTimersByTimeAsync(0);
    expect(service.puts).toHaveLength(1);
  });
});

describe('the edit lock', () => {
  it('is asked for at once and every 30 s, and answers the status bar', async () => {
    const { session } = await open();
    expect(service.of('POST', '/lock')).toHaveLength(1);
    const { lock } = state(session);
    expect(lockPresentation(session.mayEdit, false, lock).text).toBe('Editing — others read only');
    service.lock = { mine: false, name: 'Avery Reyes' };
    await vi.advanceTimersByTimeAsync(LOCK_CHECK_MS);
    expect(service.of('POST', '/lock')).toHaveLength(2);
    expect(lockPresentation(session.mayEdit, false, state(session).lock)).toEqual({ text: 'Avery Reyes is editing', amber: true, readOnly: true });
    expect(state(session).editable).toBe(false);
  });

  it('regained with nothing unsaved reloads the document', async () => {
    service.lock = { mine: false, name: 'Avery Reyes' };
    await open();
    service.lock = { mine: true, name: 'Dana Whitlock' };
    await vi.advanceTimersByTimeAsync(LOCK_CHECK_MS);
    expect(reloads).toBe(1);
  });

  it('regained with unsaved edits keeps them and saves them on the current base', async () => {
    const { session, editor } = await open();
    service.override = (request) => {
      if (request.method === 'PUT' && service.puts.length === 1) throw { status: 423, code: 'locked', message: 'Avery Reyes is editing this document.' };
      return undefined;
    };
    type(editor, ' kept');
    await session.flush();
    expect(state(session).lock.mine).toBe(false);
    await vi.advanceTimersByTimeAsync(LOCK_CHECK_MS);
    expect(reloads).toBe(0);
    expect(service.puts).toHaveLength(2);
    expect(service.puts[1]).toMatchObject({ baseVersionId: '1' });
    expect(JSON.stringify(service.content)).toContain('kept');
    expect(state(session).saveState).toBe('saved');
  });

  it('on page hide saves, then gives the lock up', async () => {
    const { editor } = await open();
    type(editor, ' before hiding');
    window.dispatchEvent(new Event('pagehide'));
    await vi.advanceTimersByTimeAsync(0);
    const order = service.requests.map((request) => `${request.method} ${request.path.split('/').slice(-1)[0]}`);
    expect(order.slice(-2)).toEqual([`PUT ${DOC_ID}`, 'DELETE lock']);
  });

  it.each([
    ['a filed document', () => (service.status = 'FILED'), true, 'Filed · read only'],
    ['a restricted document', () => (service.restricted = true), true, 'Read only'],
    ['a quick look', () => {}, false, 'Read only'],
  ])('is never asked for on %s', async (_name, arrange, mayEdit, text) => {
    arrange();
    const { session, editor } = await open({ mayEdit });
    await vi.advanceTimersByTimeAsync(LOCK_CHECK_MS);
    expect(service.of('POST', '/lock')).toHaveLength(0);
    expect(editor.isEditable).toBe(false);
    expect(lockPresentation(session.mayEdit, service.status === 'FILED', state(session).lock).text).toBe(text);
  });
});

describe('a firm-drive draft', () => {
  it('is written, then its fingerprint sent; the service never gets the text', async () => {
    onDrive();
    const { session, editor } = await open();
    type(editor, ' drive');
    await session.flush();
    const written = service.files.get(DRAFT)!;
    expect(written).toContain('drive');
    expect(written).not.toMatch(/\n/);
    expect(service.puts[0]).toEqual({ baseVersionId: '1', location: 'FIRM_DRIVE', contentSha256: sha(written), words: 3 });
  });

  it('saved after a key turns the block that changed into text, and no other, and writes the whole draft', async () => {
    onDrive(briefDraft());
    const { session, editor } = await open();
    type(editor, ' first');
    await session.flush();
    type(editor, ' second');
    const toJSON = vi.spyOn(ProseMirrorNode.prototype, 'toJSON');
    await session.flush();
    const blocks = new Set<unknown>();
    editor.state.doc.forEach((block) => blocks.add(block));
    expect(toJSON.mock.contexts.filter((node) => blocks.has(node))).toHaveLength(1);
    toJSON.mockRestore();
    const content = editor.getJSON() as ComposerDoc;
    const written = service.files.get(DRAFT)!;
    expect(written).toBe(draftText(content));
    expect(written).toContain('Paragraph 39 of the brief. first second');
    expect(service.puts[1]).toEqual({ baseVersionId: '2', location: 'FIRM_DRIVE', contentSha256: sha(written), words: wordCount(content) });
  });

  it('saved after a pause in typing finds its text and fingerprint made during the pause', async () => {
    onDrive(briefDraft());
    const { session, editor } = await open();
    type(editor, ' first');
    await session.flush();
    type(editor, ' paused');
    await vi.advanceTimersByTimeAsync(DERIVED_MS);
    const toJSON = vi.spyOn(ProseMirrorNode.prototype, 'toJSON');
    const digest = vi.spyOn(crypto.subtle, 'digest');
    await session.flush();
    expect(toJSON).not.toHaveBeenCalled();
    expect(digest).not.toHaveBeenCalled();
    toJSON.mockRestore();
    digest.mockRestore();
    const written = service.files.get(DRAFT)!;
    expect(written).toBe(draftText(editor.getJSON() as ComposerDoc));
    expect(service.puts[1]).toMatchObject({ contentSha256: sha(written) });
  });

  it('rewritten by another writer stops as a conflict and keeps the other’s text', async () => {
    onDrive();
    const { session, editor } = await open();
    const theirs = draftText(startDoc()).replace('First text.', 'Their text.');
    service.files.set(DRAFT, theirs);
    type(editor, ' mine');
    await session.flush();
    expect(state(session).saveState).toBe('conflict');
    expect(service.files.get(DRAFT)).toBe(theirs);
    expect(service.puts).toHaveLength(0);
  });

  it.each([409, 423])('refused with %i gets back what the file held', async (status) => {
    const before = draftText(startDoc());
    onDrive(before);
    const { session, editor } = await open();
    service.override = (request) => {
      if (request.method === 'PUT') throw { status, code: 'x', message: 'Refused.' };
      return undefined;
    };
    type(editor, ' refused');
    await session.flush();
    expect(service.driveWrites.map((write) => write.text.includes('refused'))).toEqual([true, false]);
    expect(service.files.get(DRAFT)).toBe(before);
  });

  it.each([409, 423])('refused with %i after another writer saved in between keeps their text and stops as a conflict', async (status) => {
    onDrive();
    const { session, editor } = await open();
    const theirs = draftText(startDoc()).replace('First text.', 'Their text.');
    service.override = (request) => {
      if (request.method !== 'PUT') return undefined;
      service.files.set(DRAFT, theirs);
      throw { status, code: 'x', message: 'Refused.' };
    };
    type(editor, ' refused');
    await session.flush();
    expect(service.driveWrites.map((write) => write.text.includes('refused'))).toEqual([true]);
    expect(service.files.get(DRAFT)).toBe(theirs);
    expect(state(session).saveState).toBe('conflict');
    expect(state(session).banner?.text).toBe(CONFLICT_BANNER);
  });

  it('is saved again after a failed request, the file holding what this page wrote', async () => {
    onDrive();
    const { session, editor } = await open();
    let failures = 0;
    service.override = (request) => {
      if (request.method === 'PUT' && failures++ === 0) throw { status: 0, code: 'network', message: '' };
      return undefined;
    };
    type(editor, ' again');
    await session.flush();
    await vi.advanceTimersByTimeAsync(RETRY_MS);
    await session.flush();
    expect(state(session).saveState).toBe('saved');
    expect(service.puts).toHaveLength(2);
  });

  it('missing but held by the service is written back and opened', async () => {
    service.location = 'FIRM_DRIVE';
    service.content = startDoc();
    const record = await openStoredDocument(MATTER, DOC_ID);
    expect(service.files.get(DRAFT)).toBe(draftText(startDoc()));
    expect(record.document.content).toEqual(startDoc());
  });

  it.each([
    ['missing everywhere', () => {}, 'This draft isn’t in the case folder on this computer.'],
    ['without a case folder', () => window.localStorage.removeItem(driveKey(MATTER)), 'This draft is on the firm drive, which this computer can’t reach.'],
    ['named by an unsafe path', () => (service.path = '../Evidence/ledger.json'), 'This draft’s place in the case folder isn’t one Quorvane writes to.'],
  ])('%s does not open', async (_name, arrange, message) => {
    service.location = 'FIRM_DRIVE';
    service.content = null;
    arrange();
    await expect(openStoredDocument(MATTER, DOC_ID)).rejects.toMatchObject({ message });
    expect(service.driveWrites).toHaveLength(0);
  });

  it.each([
    ['not JSON', '{"type":"doc",'],
    ['not a document the editor can hold', JSON.stringify({ type: 'doc', content: [{ type: 'noSuchBlock' }] })],
  ])('that is %s opens read-only with a notice, takes no lock and is never saved over', async (_name, held) => {
    onDrive(held);
    const { session, editor } = await open();
    expect(state(session).banner?.text).toMatch(/^This document holds content the editor cannot read/);
    type(editor, ' x');
    await session.flush();
    window.dispatchEvent(new Event('pagehide'));
    await vi.advanceTimersByTimeAsync(LOCK_CHECK_MS);
    expect(service.of('POST', '/lock')).toHaveLength(0);
    expect(service.puts).toHaveLength(0);
    expect(service.files.get(DRAFT)).toBe(held);
  });
});

describe('versions and restore', () => {
  it('a named version of a firm-drive draft copies the draft beside it', async () => {
    onDrive();
    const { session } = await open();
    await expect(session.saveVersion('  Sent to client ')).resolves.toBe(true);
    expect(service.of('POST', '/versions')[0]!.body).toEqual({ label: 'Sent to client' });
    expect(service.files.get(`Composer/${DOC_ID}/versions/v1.json`)).toBe(service.files.get(DRAFT));
  });

  it('restoring a firm-drive version whose file is missing changes nothing', async () => {
    onDrive();
    service.versions.push({ id: 'v1', label: 'Sent', content: null });
    const { session, editor } = await open();
    const before = editor.getJSON();
    await expect(session.restore('v1', 'Sent')).resolves.toBe(false);
    expect(service.driveWrites).toHaveLength(0);
    expect(service.of('POST', '/versions/v1/restore')).toHaveLength(0);
    expect(editor.getJSON()).toEqual(before);
    const { noticeStore } = await import('../../shared/notices');
    expect(noticeStore.get().at(-1)?.text).toBe('That version’s text isn’t in the case folder.');
  });

  it('restores a firm-drive version through the file, and undo saves the kept copy by its fingerprint', async () => {
    onDrive();
    const older = draftText(startDoc()).replace('First text.', 'Older text.');
    service.files.set(`Composer/${DOC_ID}/versions/v1.json`, older);
    service.versions.push({ id: 'v1', label: 'Sent', content: null });
    const { session, editor } = await open();
    type(editor, ' latest');
    const kept = () => JSON.stringify(editor.getJSON());
    await session.flush();
    const latest = kept();
    await expect(session.restore('v1', 'Sent')).resolves.toBe(true);
    expect(service.files.get(DRAFT)).toBe(older);
    expect(service.of('POST', '/versions/v1/restore')[0]!.body).toEqual({ location: 'FIRM_DRIVE', contentSha256: sha(older) });
    expect(editor.getText()).toContain('Older text.');
    expect(state(session).saveState).toBe('saved');
    expect(session.unsaved).toBe(false);

    const { undoLast } = await import('../../shared/undo');
    await undoLast();
    const last = service.puts.at(-1)!;
    expect(last).not.toHaveProperty('content');
    expect(last.contentSha256).toBe(sha(service.files.get(DRAFT)!));
    expect(kept()).toBe(latest);
    expect(service.files.get(DRAFT)).toContain('latest');
  });

  it('restoring over a draft another writer changed writes nothing', async () => {
    onDrive();
    service.files.set(`Composer/${DOC_ID}/versions/v1.json`, draftText(startDoc()));
    service.versions.push({ id: 'v1', label: null, content: null });
    const { session } = await open();
    service.files.set(DRAFT, '{"type":"doc","content":[]}');
    await expect(session.restore('v1', null)).resolves.toBe(false);
    expect(service.files.get(DRAFT)).toBe('{"type":"doc","content":[]}');
    expect(service.of('POST', '/versions/v1/restore')).toHaveLength(0);
    expect(state(session).saveState).toBe('conflict');
  });

  it('restores a service version from the answer', async () => {
    service.versions.push({ id: 'v1', label: null, content: { type: 'doc', content: [{ type: 'paragraph', content: [{ type: 'text', text: 'Back.' }] }] } });
    const { session, editor } = await open();
    await expect(session.restore('v1', null)).resolves.toBe(true);
    expect(service.of('POST', '/versions/v1/restore')[0]!.body).toEqual({});
    expect(editor.getText()).toBe('Back.');
    expect(state(session).meta.currentVersionId).toBe('2');
  });
});

describe('closing', () => {
  it('right after typing still saves, then unlocks', async () => {
    const { session, editor } = await open();
    type(editor, ' closing');
    await session.dispose();
    expect(service.puts).toHaveLength(1);
    expect(service.of('DELETE', '/lock')).toHaveLength(1);
  });
});
