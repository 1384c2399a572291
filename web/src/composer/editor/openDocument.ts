// Opening a stored document in the editor. Left to itself the framework swaps content its
// schema cannot hold for an empty document, which the next autosave would write over the real
// text; here such content is reported, so the document opens read-only and nothing is saved.
import { Editor, type AnyExtension, type EditorOptions } from '@tiptap/core';
import { EDITOR_ATTRIBUTES, composerExtensions, type ComposerExtensionOptions } from './extensions';

export interface OpenedDocument {
  editor: Editor;
  /** Why the content could not be read, or null when it was read whole. */
  contentError: string | null;
}

export interface OpenDocumentOptions extends ComposerExtensionOptions {
  /** Where the editor is mounted; none for an editor without a view of its own yet. */
  element?: HTMLElement | null;
  /** The stored document, as read: anything at all. */
  content: unknown;
  /** Replaces the composer's extension list (tests of a single kind). */
  extensions?: AnyExtension[];
  editorProps?: EditorOptions['editorProps'];
}

/** Whether `value` has the shape of a document: a "doc" node with a list of blocks. */
function documentShapeError(value: unknown): string | null {
  if (value === null || typeof value !== 'object' || Array.isArray(value)) return 'it is not a document';
  const record = value as Record<string, unknown>;
  if (record.type !== 'doc') return 'it is not a document';
  if (record.content !== undefined && !Array.isArray(record.content)) return 'its blocks are not a list';
  return null;
}

function reason(error: Error): string {
  const cause = error.cause instanceof Error ? error.cause.message : error.message;
  return cause.replace(/^\[tiptap error\]:\s*/, '');
}

export function contentErrorText(detail: string): string {
  return `This document holds content the editor cannot read (${detail}).`;
}

export function openDocument(options: OpenDocumentOptions): OpenedDocument {
  const shapeError = documentShapeError(options.content);
  let contentError: string | null = shapeError === null ? null : contentErrorText(shapeError);
  const editor = new Editor({
    element: options.element ?? null,
    extensions: options.extensions ?? composerExtensions(options),
    content: shapeError === null ? (options.content as EditorOptions['content']) : null,
    editable: false,
    enableContentCheck: true,
    onContentError: ({ error }) => {
      contentError = contentErrorText(reason(error));
    },
    editorProps: {
      ...options.editorProps,
      attributes: { ...EDITOR_ATTRIBUTES },
    },
  });
  return { editor, contentError };
}
