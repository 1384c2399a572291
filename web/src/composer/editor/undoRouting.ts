// Undo and redo reach the editor three ways: its own keys, the platform's undo and redo input
// events, and the menu's "edit.undo" and "edit.redo". One press can come two ways in a browser:
// the page's menu shortcut listens on the window, so it sees the very key event the editor took
// on its way up. That request is the same press and takes no second step; it is told apart by
// the event, which is still being dispatched, not by the time since the last step: two presses
// can follow each other as closely as the user likes and each is a step of its own. In the
// program the menu's accelerator takes the key before the web view sees it, so a press comes
// the menu's way alone.
import { Extension, type Editor } from '@tiptap/core';
import { keydownHandler } from '@tiptap/pm/keymap';
import { Plugin, PluginKey } from '@tiptap/pm/state';

export type UndoDirection = 'undo' | 'redo';

declare module '@tiptap/core' {
  interface Storage {
    composerUndoRouting: UndoRoutingStorage;
  }
}

interface UndoRoutingStorage {
  /** The key or input event the editor took its last step for. */
  answered: Event | null;
}

/** The editor's own keys, in ProseMirror's key names, and the step each takes. */
const UNDO_KEYS: Readonly<Record<string, UndoDirection>> = {
  'Mod-z': 'undo',
  'Shift-Mod-z': 'redo',
  'Mod-y': 'redo',
  'Mod-я': 'undo',
  'Shift-Mod-я': 'redo',
};

function run(editor: Editor, direction: UndoDirection): void {
  if (direction === 'undo') editor.commands.undo();
  else editor.commands.redo();
}

/** One step for `event`, a press that reached the editor itself. */
function answer(editor: Editor, event: Event, direction: UndoDirection): void {
  editor.storage.composerUndoRouting.answered = event;
  run(editor, direction);
}

/** True while the event the editor last took a step for is still on its way through the page. */
function answering(editor: Editor): boolean {
  const answered = editor.storage.composerUndoRouting.answered;
  return answered !== null && answered.eventPhase !== Event.NONE;
}

/**
 * The menu's undo or redo: taken by the editor when it holds the focus (true), else left to the
 * window's own undo stack (false). The step is not taken again for a key press the editor is
 * answering itself.
 */
export function routeMenuUndo(editor: Editor, direction: UndoDirection): boolean {
  if (!editor.isFocused) return false;
  if (!answering(editor)) run(editor, direction);
  return true;
}

export const UndoRouting = Extension.create<Record<string, never>, UndoRoutingStorage>({
  name: 'composerUndoRouting',
  // Ahead of the history's own keys and plugin, which would take every key and input event.
  priority: 1000,

  addStorage: () => ({ answered: null }),

  addProseMirrorPlugins() {
    const editor = this.editor;
    // One map for both directions: Shift-Mod-z is found as itself before it is tried as Mod-z
    // with Shift, as a key reported lowercase with Shift held would be.
    let pressed: UndoDirection | null = null;
    const keys = keydownHandler(
      Object.fromEntries(
        Object.entries(UNDO_KEYS).map(([key, direction]) => [
          key,
          () => {
            pressed = direction;
            return true;
          },
        ]),
      ),
    );
    const takePressed = (): UndoDirection | null => {
      const direction = pressed;
      pressed = null;
      return direction;
    };
    return [
      new Plugin({
        key: new PluginKey('composerUndoRouting'),
        props: {
          // The key is the editor's even when the history is empty: the browser's own undo must
          // not run on the document behind the editor's back.
          handleKeyDown(view, event) {
            const direction = keys(view, event) ? takePressed() : null;
            if (direction === null) return false;
            answer(editor, event, direction);
            return true;
          },
          handleDOMEvents: {
            beforeinput(_view, event) {
              const direction = event.inputType === 'historyUndo' ? 'undo' : event.inputType === 'historyRedo' ? 'redo' : null;
              if (direction === null) return false;
              event.preventDefault();
              answer(editor, event, direction);
              return true;
            },
          },
        },
      }),
    ];
  },
});
