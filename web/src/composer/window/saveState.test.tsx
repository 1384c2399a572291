// @vitest-environment jsdom
import { act, render } from '@testing-library/react';
import type { Editor } from '@tiptap/core';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

import { openDocument } from '../editor/openDocument';
import { CONFLICT_BANNER, DocumentSession, saveStatusSource, type SaveStatusSource } from '../documents';
import { DOC_ID, FakeComposer, MATTER, startFakeComposer } from '../documents/fakeService.test-support';
import { openStoredDocument } from '../documents/opening';
import { FALLBACK_FORMAT } from '../formats/courtFormat';
import { SaveBanner } from './SaveBanner';
import { StatusBar } from './StatusBar';

vi.mock('../../service/shell', async (real) => (await import('../../service/shell.fake')).mockShellModule(await real()));

let service: FakeComposer;
let session: DocumentSession | null = null;
let editor: Editor | null = null;

beforeEach(() => {
  service = startFakeComposer();
});

afterEach(async () => {
  await session?.dispose({ keepLock: true }).catch(() => {});
  editor?.destroy();
  session = null;
  editor = null;
  vi.useRealTimers();
});

/** The status bar and the banner as the window draws them, following an open session. */
async function drawn() {
  const record = await openStoredDocument(MATTER, DOC_ID);
  const opened = new DocumentSession({ matterId: MATTER, record, mayEdit: true, reload: () => {} });
  const made = openDocument({ element: document.createElement('div'), content: record.document.content });
  opened.attach(made.editor, made.contentError);
  session = opened;
  editor = made.editor;
  const source: SaveStatusSource = saveStatusSource(opened);
  const view = render(
    <>
      <SaveBanner source={source} />
      <StatusBar page={1} pages={1} words={2} lockText="" lockedByOther={false} saveStatus={source} format={FALLBACK_FORMAT} zoom={1} onZoom={() => {}} />
    </>,
  );
  await act(() => vi.advanceTimersByTimeAsync(0));
  return {
    session: opened,
    editor: made.editor,
    saveText: () => view.container.querySelector('[data-status="save"]')?.textContent,
    banner: () => view.container.querySelector('.cw-banner'),
  };
}

describe('the save state in the window', () => {
  it('shows each step of a save in the status bar', async () => {
    const shown = await drawn();
    expect(shown.saveText()).toMatch(/^Saved /);
    service.holdPuts = true;
    act(() => {
      shown.editor.commands.insertContentAt(shown.editor.state.doc.content.size - 1, ' more');
    });
    expect(shown.saveText()).toBe('Unsaved changes');
    let saved: Promise<boolean> = Promise.resolve(false);
    await act(async () => {
      saved = shown.session.flush();
      await vi.advanceTimersByTimeAsync(0);
    });
    expect(shown.saveText()).toBe('Saving…');
    await act(async () => {
      service.held[0]!.release();
      await saved;
    });
    expect(shown.saveText()).toMatch(/^Saved /);
    expect(shown.banner()).toBeNull();
  });

  it('puts up the banner with Reload when the save is refused as changed elsewhere', async () => {
    const shown = await drawn();
    service.override = (request) => {
      if (request.method === 'PUT') throw { status: 409, code: 'stale', message: 'This document changed elsewhere.' };
      return undefined;
    };
    act(() => {
      shown.editor.commands.insertContentAt(shown.editor.state.doc.content.size - 1, ' lost?');
    });
    await act(async () => {
      await shown.session.flush();
    });
    expect(shown.saveText()).toBe('Changed elsewhere');
    expect(shown.banner()?.textContent).toContain(CONFLICT_BANNER);
    expect(shown.banner()?.querySelector('button')?.textContent).toBe('Reload');
  });
});
