// The find bar over the editor's search: Enter goes to the next match and Shift+Enter to the
// previous; Escape or Close clears the search and gives the focus back to the editor. A replace
// that leaves nothing to replace turns its own button off: the focus moves to "Replace with"
// first, so that it stays in the bar (where Escape is heard) instead of falling to the page.
import type { Editor } from '@tiptap/core';
import { useEditorState } from '@tiptap/react';
import { ChevronDown, ChevronUp, X } from 'lucide-react';
import { useEffect, useRef, useState, type KeyboardEvent } from 'react';
import { searchState } from '../search';
import './toolbar.css';

/** "<i> of <n>": i is 0 until a match has been gone to. */
export function counterText(index: number, count: number): string {
  return count === 0 ? 'None' : `${Math.max(index + 1, 0)} of ${count}`;
}

export function FindBar({ editor, onClose }: { editor: Editor; onClose: () => void }) {
  const [replacement, setReplacement] = useState('');
  const find = useRef<HTMLInputElement>(null);
  const replacementField = useRef<HTMLInputElement>(null);
  const state = useEditorState({
    editor,
    selector: ({ editor: e }) => {
      const search = searchState(e.state);
      return { term: search.term, index: search.index, count: search.matches.length, editable: e.isEditable };
    },
  });
  useEffect(() => {
    find.current?.focus();
    find.current?.select();
  }, []);
  const close = () => {
    editor.commands.setSearch('');
    onClose();
    editor.commands.focus();
  };
  const step = (backwards: boolean) => editor.commands.findNext(backwards);
  const keepFocusInBar = () => {
    if (searchState(editor.state).matches.length === 0) replacementField.current?.focus();
  };
  // Before the first match has been gone to there is none to replace: the press goes to it, so
  // that the next one replaces it.
  const replace = () => {
    if (editor.commands.replaceCurrent(replacement) || searchState(editor.state).index < 0) editor.commands.findNext(false);
    keepFocusInBar();
  };
  const replaceAll = () => {
    editor.commands.replaceAll(replacement);
    keepFocusInBar();
  };
  const escape = (event: KeyboardEvent) => {
    if (event.key === 'Escape') {
      event.preventDefault();
      event.stopPropagation();
      close();
    }
  };
  return (
    <div className="composer-findbar" role="search" onKeyDown={escape}>
      <input
        ref={find}
        className="input composer-find-input"
        aria-label="Find"
        placeholder="Find"
        value={state.term}
        onChange={(event) => editor.commands.setSearch(event.target.value)}
        onKeyDown={(event) => {
          if (event.key === 'Enter') {
            event.preventDefault();
            step(event.shiftKey);
          }
        }}
      />
      <span className="composer-find-count" aria-live="polite">{state.term === '' ? '' : counterText(state.index, state.count)}</span>
      <button type="button" className="icon-btn" aria-label="Previous" title="Previous" disabled={state.count === 0} onClick={() => step(true)}>
        <ChevronUp size={16} aria-hidden />
      </button>
      <button type="button" className="icon-btn" aria-label="Next" title="Next" disabled={state.count === 0} onClick={() => step(false)}>
        <ChevronDown size={16} aria-hidden />
      </button>
      {state.editable ? (
        <>
          <input
            ref={replacementField}
            className="input composer-find-input"
            aria-label="Replace with"
            placeholder="Replace with"
            value={replacement}
            onChange={(event) => setReplacement(event.target.value)}
            onKeyDown={(event) => {
              if (event.key === 'Enter') {
                event.preventDefault();
                replace();
              }
            }}
          />
          <button type="button" className="btn" disabled={state.count === 0} onClick={replace}>Replace</button>
          <button type="button" className="btn" disabled={state.count === 0} onClick={replaceAll}>Replace All</button>
        </>
      ) : null}
      <button type="button" className="icon-btn" aria-label="Close" title="Close" onClick={close}>
        <X size={16} aria-hidden />
      </button>
    </div>
  );
}
