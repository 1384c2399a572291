// A panel host for the panels' tests: a real headless editor and a context that notes what the
// panel asked the window to open.
import type { Editor } from '@tiptap/core';
import { vi } from 'vitest';
import type { AreaContext } from '../../../shared/viewContext/context';
import type { ComposerDoc } from '../../content/document';
import type { CaseData } from '../../rules/caseData';
import type { CourtFormat } from '../../formats/courtFormat';
import type { DocumentMeta } from '../../documents/types';
import { docOf } from '../../editor/testEditor';
import type { PanelHost } from '../host';

export function testHost(editor: Editor, options: { canEdit?: boolean; can?: (capability: string) => boolean } = {}): PanelHost {
  const ctx: AreaContext = {
    matterId: 'sample-harlow-v-brightline',
    openArea: vi.fn(),
    openItem: vi.fn(),
    openWindow: vi.fn(),
    quickLook: vi.fn(),
    inspector: false,
    toggleInspector: vi.fn(),
    setStatus: vi.fn(),
    can: (options.can ?? (() => true)) as AreaContext['can'],
    readOnly: false,
    askAi: vi.fn(),
  };
  return {
    ctx,
    documentId: 'doc-1',
    meta: {} as DocumentMeta,
    editor,
    doc: docOf(editor) as ComposerDoc,
    format: {} as CourtFormat,
    caseData: {} as CaseData,
    canEdit: options.canEdit ?? true,
    save: () => Promise.resolve(true),
    versions: [],
    restore: () => Promise.resolve(),
  };
}
