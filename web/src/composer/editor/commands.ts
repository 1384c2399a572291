// The program's editing commands and their keys.
import { Extension, type Editor } from '@tiptap/core';
import type { Transaction } from '@tiptap/pm/state';
import { newBlockId } from '../content/blockId';
import { NodeKind } from '../content/document';
import { clampIndent } from './blockAttributes';

declare module '@tiptap/core' {
  interface Commands<ReturnType> {
    composerCommands: {
      toggleNumbered: () => ReturnType;
      insertPageBreak: () => ReturnType;
      insertTableOfContents: () => ReturnType;
      insertTableOfAuthorities: () => ReturnType;
      /** An empty footnote with a new id, at the cursor. */
      insertFootnote: () => ReturnType;
      /** Moves the selected paragraphs one indent step in (1) or out (−1). */
      changeIndent: (step: 1 | -1) => ReturnType;
    };
  }
}

/** Sets the indent of every paragraph in the selection outside lists; false when there is none. */
export function shiftIndent(tr: Transaction, step: 1 | -1): boolean {
  const { from, to } = tr.selection;
  let found = false;
  tr.doc.nodesBetween(from, to, (node, pos, parent) => {
    if (node.type.name === NodeKind.listItem) return false;
    if (node.type.name !== NodeKind.paragraph) return !node.isTextblock;
    if (parent?.type.name === NodeKind.listItem) return false;
    found = true;
    const indent = clampIndent(clampIndent(node.attrs.indent) + step);
    if (indent !== node.attrs.indent) tr.setNodeAttribute(pos, 'indent', indent);
    return false;
  });
  return found;
}

function inList(editor: Editor): boolean {
  return editor.isActive(NodeKind.listItem);
}

export const ComposerCommands = Extension.create({
  name: 'composerCommands',

  addCommands() {
    return {
      toggleNumbered: () => ({ editor, commands }) => {
        if (!editor.isActive(NodeKind.paragraph)) return commands.setNode(NodeKind.paragraph, { numbered: true });
        const numbered = editor.isActive(NodeKind.paragraph, { numbered: true });
        return commands.updateAttributes(NodeKind.paragraph, { numbered: !numbered });
      },
      insertPageBreak: () => ({ commands }) =>
        commands.insertContent([{ type: NodeKind.pageBreak }, { type: NodeKind.paragraph }]),
      insertTableOfContents: () => ({ commands }) =>
        commands.insertContent([{ type: NodeKind.tableOfContents }, { type: NodeKind.paragraph }]),
      insertTableOfAuthorities: () => ({ commands }) =>
        commands.insertContent([{ type: NodeKind.tableOfAuthorities }, { type: NodeKind.paragraph }]),
      insertFootnote: () => ({ commands }) =>
        commands.insertContent({ type: NodeKind.footnote, attrs: { id: newBlockId(), text: '' } }),
      changeIndent: (step) => ({ tr }) => shiftIndent(tr, step),
    };
  },

  addKeyboardShortcuts() {
    // Keys reach the editor while it is read-only too; they must not change the document then.
    const editable = (): boolean => this.editor.isEditable;
    return {
      'Mod-Alt-n': () => editable() && this.editor.commands.toggleNumbered(),
      'Mod-Enter': () => editable() && this.editor.commands.insertPageBreak(),
      'Mod-Alt-f': () => editable() && this.editor.commands.insertFootnote(),
      // Inside a list item the list's own Tab and Shift-Tab nest and lift the item.
      Tab: () => editable() && !inList(this.editor) && this.editor.commands.changeIndent(1),
      'Shift-Tab': () => editable() && !inList(this.editor) && this.editor.commands.changeIndent(-1),
    };
  },
});
