// The way out of the text by keyboard. Tab and Shift-Tab belong to the text (they indent, and in
// a list they nest and lift items), so on their own they never leave it. Escape, then Tab or Shift-Tab, moves the focus to the next or previous control of the
// page, as editors for the web do; any other key or a press of the pointer in between keeps Tab
// for the text.
import { Extension } from '@tiptap/core';
import { Plugin, PluginKey } from '@tiptap/pm/state';

/** The text's own keys as a screen reader tells them, beside the text's name. */
export const TEXT_KEYS = 'Tab indents. To leave the text, press Escape, then Tab or Shift+Tab.';

// Pressed alone these only prepare the next key (Shift for Shift-Tab); they keep Escape's offer.
const MODIFIER_KEYS = new Set(['Shift', 'Control', 'Alt', 'AltGraph', 'Meta', 'CapsLock', 'OS']);

// WebKitGTK tells Shift+Tab as the key "Unidentified", the key code still Tab's.
const TAB_KEY_CODE = 9;

function plainTab(event: KeyboardEvent): boolean {
  const tab = event.key === 'Tab' || (event.key === 'Unidentified' && event.keyCode === TAB_KEY_CODE);
  return tab && !event.ctrlKey && !event.altKey && !event.metaKey;
}

function plainEscape(event: KeyboardEvent): boolean {
  return event.key === 'Escape' && !event.ctrlKey && !event.altKey && !event.metaKey && !event.shiftKey;
}

export const FocusExit = Extension.create({
  name: 'composerFocusExit',
  // Ahead of every key of the text: the indent, the lists' and the tables' own Tab among them.
  priority: 1100,

  addProseMirrorPlugins() {
    let leaving = false;
    return [
      new Plugin({
        key: new PluginKey('composerFocusExit'),
        props: {
          handleDOMEvents: {
            keydown(_view, event) {
              if (event.isComposing) return false;
              if (leaving && plainTab(event)) {
                leaving = false;
                // Taken from the editor's keys, and left to the browser, whose Tab moves the focus.
                return true;
              }
              if (!MODIFIER_KEYS.has(event.key)) leaving = plainEscape(event);
              return false;
            },
            mousedown() {
              leaving = false;
              return false;
            },
            blur() {
              leaving = false;
              return false;
            },
          },
        },
      }),
    ];
  },
});
