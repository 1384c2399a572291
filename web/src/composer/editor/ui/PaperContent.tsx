// The editor's document with its views: every node view below reads the context given here.
import type { Editor } from '@tiptap/core';
import { EditorContent } from '@tiptap/react';
import { ComposerContext, type ComposerContextValue } from './context';
import './containment.css';
import './paper.css';
import './views.css';

export function PaperContent({ editor, context }: { editor: Editor; context: ComposerContextValue }) {
  return (
    <ComposerContext.Provider value={context}>
      <EditorContent editor={editor} />
    </ComposerContext.Provider>
  );
}
