// Undo and redo reach the editor three ways: its own keys, the platform's undo and redo input
// events, and the menu's "edit.undo" and "edit.redo". The platform sends an input event and the
// menu a command for one press, so the last two are let through at most once per 150 ms.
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

/**
 * The menu's undo or redo: taken by the editor when it holds the focus (true), else left to the
 * window's own undo stack (false).
 */
export function routeMenuUndo(editor: Editor, direction: UndoDirection): boolean {
  if (!editor.isFocused) return false;
  if (editor.storage.composerUndoRouting.gate()) run(editor, direction);
  return true;
}

export const UndoRouting = Extension.create<UndoRoutingOptions, { gate: () => boolean }>({
  name: 'composerUndoRouting',
  // Ahead of the history plugin, which would take every input event.
  priority: 1000,

  addOptions: () => ({ now: () => performance.now() }),

  addStorage() {
    return { gate: createUndoGate(this.options.now) };
  },

  addProseMirrorPlugins() {
    const editor = this.editor;
    const storage = this.storage;
    return [
      new Plugin({
        key: new PluginKey('composerUndoRouting'),
        props: {
          handleDOMEvents: {
            beforeinput(_view, event) {
              const direction = event.inputType === 'historyUndo' ? 'undo' : event.inputType === 'historyRedo' ? 'redo' : null;
              if (direction === null) return false;
              event.preventDefault();
              if (storage.gate()) run(editor, direction);
              return true;
            },
          },
        },
      }),
    ];
  },
});
