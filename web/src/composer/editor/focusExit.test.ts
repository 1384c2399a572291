// @vitest-environment jsdom
// Tab stays the text's (it indents) but for the press right after Escape, which the editor leaves
// alone for the browser to move the focus with.
import type { Editor } from '@tiptap/core';
import { afterEach, describe, expect, it } from 'vitest';
import { doc, node, para, text } from '../testing/nodes';
import { blockStart, docOf, testEditor } from './testEditor';

let editor: Editor;
afterEach(() => editor?.destroy());

type Step = string | KeyboardEventInit;

/** Each step as the page delivers it to the editor; whether the last was left to the browser. */
function deliver(steps: readonly Step[]): boolean {
  let leftAlone = false;
  for (const step of steps) {
    const init = typeof step === 'string' ? { key: step } : step;
    const event = new KeyboardEvent('keydown', { bubbles: true, cancelable: true, ...init });
    editor.view.dom.dispatchEvent(event);
    leftAlone = !event.defaultPrevented;
  }
  return leftAlone;
}

const shiftTab = { key: 'Tab', shiftKey: true };

describe('the way out of the text', () => {
  it.each([
    { name: 'Tab indents', steps: ['Tab'], leaves: false, indent: 1 },
    { name: 'Escape, then Tab, leaves', steps: ['Escape', 'Tab'], leaves: true, indent: 0 },
    { name: 'Escape, then Shift held and Shift+Tab, leaves', steps: ['Escape', { key: 'Shift', shiftKey: true }, shiftTab], leaves: true, indent: 0 },
    // As WebKitGTK tells Shift+Tab.
    {
      name: 'Escape, then Shift+Tab told as an unidentified key, leaves',
      steps: ['Escape', { key: 'Shift', shiftKey: true }, { key: 'Unidentified', keyCode: 9, shiftKey: true }],
      leaves: true,
      indent: 0,
    },
    { name: 'Escape twice, then Tab, leaves', steps: ['Escape', 'Escape', 'Tab'], leaves: true, indent: 0 },
    { name: 'a key between Escape and Tab keeps Tab the text’s', steps: ['Escape', 'ArrowLeft', 'Tab'], leaves: false, indent: 1 },
    { name: 'Shift+Escape is no way out', steps: [{ key: 'Escape', shiftKey: true }, 'Tab'], leaves: false, indent: 1 },
    { name: 'Escape offers one Tab only', steps: ['Escape', 'Tab', 'Tab'], leaves: false, indent: 1 },
  ] satisfies { name: string; steps: Step[]; leaves: boolean; indent: number }[])('$name', ({ steps, leaves, indent }) => {
    editor = testEditor(doc(para('b00000000000001', text('Indented.'))));
    editor.commands.setTextSelection(blockStart(editor, 0));
    expect(deliver(steps)).toBe(leaves);
    expect(docOf(editor).content[0]!.attrs?.indent ?? 0).toBe(indent);
  });

  it('leaves a list by Escape, then Tab, where Tab nests the item', () => {
    const item = (id: string, said: string) => node('listItem', {}, [para(id, text(said))]);
    const list = () => doc(node('bulletList', { blockId: 'b00000000000001' }, [item('b00000000000002', 'one'), item('b00000000000003', 'two')]));
    const nested = () => docOf(editor).content[0]!.content!.length === 1;
    for (const { steps, leaves } of [
      { steps: ['Tab'], leaves: false },
      { steps: ['Escape', 'Tab'], leaves: true },
    ]) {
      editor?.destroy();
      editor = testEditor(list());
      editor.commands.setTextSelection(10);
      expect(editor.state.selection.$from.parent.textContent).toBe('two');
      expect(deliver(steps)).toBe(leaves);
      expect(nested()).toBe(!leaves);
    }
  });
});
