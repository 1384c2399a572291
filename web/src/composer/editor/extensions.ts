// The composer's editor configuration: the toolkit's standard set as the composer uses it, and
// the program's own kinds, commands and plugins.
import type { AnyExtension } from '@tiptap/core';
import { TableKit } from '@tiptap/extension-table';
import TextAlign from '@tiptap/extension-text-align';
import StarterKit from '@tiptap/starter-kit';
import { NodeKind } from '../content/document';
import { BlockAttributes } from './blockAttributes';
import { BlockIds } from './blockIds';
import { ComposerCommands } from './commands';
import { Comments, type CommentsOptions } from './comments';
import { FindReplace } from './findReplace';
import { FocusExit } from './focusExit';
import { DraftingPrompts } from './prompts';
import { AiOrigin, Deletion, Insertion } from './marks';
import { Caption, PageBreak, SignatureBlock, TableOfAuthorities, TableOfContents } from './nodes/blockNodes';
import { AuthorityCite, EvidenceCite, Footnote } from './nodes/inlineNodes';
import { TrackChanges } from './trackChanges';
import { UndoRouting } from './undoRouting';

export interface ComposerExtensionOptions {
  /** The clock of tracked changes' times. */
  now?: () => Date;
  /** Pressing a comment highlight or pin. */
  onCommentPress?: CommentsOptions['onPress'];
}

export const EDITOR_CLASS = 'composer-doc';

export function composerExtensions(options: ComposerExtensionOptions = {}): AnyExtension[] {
  const now = options.now ?? (() => new Date());
  return [
    StarterKit.configure({
      heading: { levels: [1, 2, 3] },
      code: false,
      codeBlock: false,
      horizontalRule: false,
      link: { openOnClick: false, autolink: true },
      // A document ends where its author ended it: no paragraph is added after the signature.
      trailingNode: false,
    }),
    TextAlign.configure({
      types: [NodeKind.heading, NodeKind.paragraph],
      alignments: ['left', 'center', 'right', 'justify'],
    }),
    TableKit.configure({ table: { resizable: false } }),
    BlockAttributes,
    PageBreak,
    Caption,
    SignatureBlock,
    TableOfContents,
    TableOfAuthorities,
    Footnote,
    EvidenceCite,
    AuthorityCite,
    Insertion,
    Deletion,
    AiOrigin,
    BlockIds,
    TrackChanges.configure({ now }),
    FindReplace,
    DraftingPrompts,
    Comments.configure({ onPress: options.onCommentPress ?? null }),
    ComposerCommands,
    UndoRouting,
    FocusExit,
  ];
}

/** The editor element's attributes: the paper's class and spell checking. */
export const EDITOR_ATTRIBUTES: Record<string, string> = { class: EDITOR_CLASS, spellcheck: 'true' };

/**
 * The attributes of an editor on the page: a text of many lines named after its document, and,
 * where it can be worked in, how its keys differ from a plain field's (`keys`).
 */
export function editorAttributes(title: string, keys?: string): Record<string, string> {
  const named = { ...EDITOR_ATTRIBUTES, 'aria-label': title, 'aria-multiline': 'true' };
  return keys === undefined ? named : { ...named, 'aria-description': keys };
}
