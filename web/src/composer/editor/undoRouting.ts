// Undo and redo reach the editor three ways: its own keys, the platform's undo and redo input
// events, and the menu's "edit.undo" and "edit.redo". One press can come more than one way: in a
// browser the page's menu shortcut sees the very key event the editor took, and in the program
// the menu's accelerator and the web view can both answer the same key. So all three share one
// gate, open at most once per 150 ms: whichever way a press arrives first takes the step, and
// its echoes the other ways find the gate shut.
import { Extension, type Editor } from '@tiptap/core';
import { Plugin, PluginKey } from '@tiptap/pm/state';

export const UNDO_INTERVAL_MS = 150;

/** A gate that opens at most once per `interval` milliseconds of `now`. */
export function createUndoGate(now: () => number = () => performance.now(), interval = UNDO_INTERVAL_MS): () => boolean {
  let last = Number.NEGATIVE_INFINITY;
  return () => {
    const time = now();
    if (time - last < interval) return false;
    last = time;
    return true;
  };
}

export type UndoDirection = 'undo' | 'redo';

declare module '@tiptap/core' {
  interface Storage {
    composerUndoRouting: { gate: () => boolean };
  }
}

export interface UndoRoutingOptions {
  now: () => number;
}

function run(editor: Editor, direction: UndoDirection): void {
  if (direction === 'undo') editor.commands.undo();
  else editor.commands.redo();
}

/** One step of the editor's history, unless this press already took one another way. */
function stepOnce(editor: Editor, direction: UndoDirection): void {
  if (editor.storage.composerUndoRouting.gate()) run(editor, direction);
}

/**
 * The menu's undo or redo: taken by the editor when it holds the focus (true), else left to the
 * window's own undo stack (false).
 */
export function routeMenuUndo(editor: Editor, direction: UndoDirection): boolean {
  if (!editor.isFocused) return false;
  stepOnce(editor, direction);
  return true;
}

export const UndoRouting = Extension.create<UndoRoutingOptions, { gate: () => boolean }>({
  name: 'composerUndoRouting',
  // Ahead of the history's own keys and plugin, which would take every key and input event.
  priority: 1000,

  addOptions: () => ({ now: () => performance.now() }),

  addStorage() {
    return { gate: createUndoGate(this.options.now) };
  },

  addKeyboardShortcuts() {
    const editor = this.editor;
    // The key is the editor's even when the gate is shut or the history empty: the browser's
    // own undo must not run on the document behind the editor's back.
    const step = (direction: UndoDirection) => () => {
      stepOnce(editor, direction);
      return true;
    };
    return {
      'Mod-z': step('undo'),
      'Shift-Mod-z': step('redo'),
      'Mod-y': step('redo'),
      'Mod-я': step('undo'),
      'Shift-Mod-я': step('redo'),
    };
  },

  addProseMirrorPlugins() {
    const editor = this.editor;
    return [
      new Plugin({
        key: new PluginKey('composerUndoRouting'),
        props: {
          handleDOMEvents: {
            beforeinput(_view, event) {
              const direction = event.inputType === 'historyUndo' ? 'undo' : event.inputType === 'historyRedo' ? 'redo' : null;
              if (direction === null) return false;
              event.preventDefault();
              stepOnce(editor, direction);
              return true;
            },
          },
        },
      }),
    ];
  },
});
