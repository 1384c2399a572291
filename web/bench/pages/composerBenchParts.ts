// What the composer's typing pages share: the case they write for, the empty document each key is
// measured against, the editor as a key target and the paper's settled page count.
import type { Editor } from '@tiptap/core';

import type { ComposerDoc } from '../../src/composer/content/document';
import type { ComposerContextValue } from '../../src/composer/editor/ui';
import { FALLBACK_FORMAT } from '../../src/composer/formats/courtFormat';
import type { KeyTarget } from '../bench';

export const BENCH_USER = { id: 'u-dana', name: 'Dana Whitlock' };

export const EMPTY_DOC: ComposerDoc = { type: 'doc', content: [{ type: 'paragraph', attrs: { blockId: 'bempty00000000' } }] };

export const BENCH_CONTEXT: ComposerContextValue = {
  caseData: {
    court: 'United States District Court for the District of Colorado', division: null, caseNumber: '1:25-cv-01234',
    judge: 'Regina M. Rodriguez', magistrate: null, juryDemand: false, plaintiffs: ['Harlow Logistics, LLC'],
    defendants: ['Brightline Freight, Inc.'], representing: 'Plaintiff', firm: { name: 'Castellano & Bell LLP', address: [], phone: null },
    attorneys: [], defaultSignerId: null,
  },
  title: 'BRIEF',
  format: FALLBACK_FORMAT,
  editable: true,
  exhibits: {},
  evidenceNow: {},
  openEvidence: () => {},
  citeForms: {},
  openAuthority: () => {},
  loadAuthorityCard: null,
};

/** Calls `changed` on each change of the editor's document, until the answer is called. */
export function onEditorChange(editor: Editor, changed: () => void): () => void {
  const onUpdate = () => changed();
  editor.on('update', onUpdate);
  return () => void editor.off('update', onUpdate);
}

/** The editor on its own page as a key target. */
export function editorKeyTarget(editor: Editor): KeyTarget {
  return { focus: () => editor.view.focus(), onChange: (changed) => onEditorChange(editor, changed) };
}

/** The paper's page count once it has stopped changing for a few frames. */
export async function steadyPageCount(editor: Editor): Promise<number> {
  const paper = editor.view.dom.closest('.cw-paper');
  const read = () => Number(paper?.getAttribute('data-pages') ?? 0);
  let pages = read();
  for (let steady = 0; steady < 5; ) {
    await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
    const now = read();
    steady = now === pages ? steady + 1 : 0;
    pages = now;
  }
  return pages;
}
