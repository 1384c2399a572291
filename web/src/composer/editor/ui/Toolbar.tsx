// The "Formatting" toolbar. Its buttons keep the focus in the editor, and every editing button
// is off while the document is read-only.
import type { Editor } from '@tiptap/core';
import { redoDepth, undoDepth } from '@tiptap/pm/history';
import { useEditorState } from '@tiptap/react';
import {
  AlignCenter, AlignJustify, AlignLeft, AlignRight, BookMarked, Bold, FileDigit, Footprints, IndentDecrease,
  IndentIncrease, Italic, List, ListOrdered, MessageSquarePlus, Paperclip, Redo2, Search, SeparatorHorizontal,
  Table, TextQuote, Underline, Undo2, FilePen, type LucideIcon,
} from 'lucide-react';
import type { MouseEvent } from 'react';
import { isMac } from '../../../service/menu';
import { NodeKind } from '../../content/document';
import type { CourtFormat } from '../../formats/courtFormat';
import './toolbar.css';

export type ParagraphStyle = 'body' | 'numbered' | 'h1' | 'h2' | 'h3' | 'quote';

export const PARAGRAPH_STYLES: readonly { value: ParagraphStyle; label: string }[] = [
  { value: 'body', label: 'Body text' },
  { value: 'numbered', label: 'Numbered paragraph' },
  { value: 'h1', label: 'Heading 1' },
  { value: 'h2', label: 'Heading 2' },
  { value: 'h3', label: 'Heading 3' },
  { value: 'quote', label: 'Block quote' },
];

/** A shortcut as the toolbar shows it: "Mod" is ⌘ on a Mac and "Ctrl+" elsewhere. */
export function shortcutText(keys: string, mac = isMac()): string {
  const mod = mac ? '⌘' : 'Ctrl+';
  return keys.replace('Mod ', mod).replace(/^⇧ /, '⇧').replace(/^⌥ /, '⌥');
}

export function currentStyle(editor: Editor): ParagraphStyle {
  if (editor.isActive(NodeKind.blockquote)) return 'quote';
  for (const level of [1, 2, 3] as const) if (editor.isActive(NodeKind.heading, { level })) return `h${level}`;
  return editor.isActive(NodeKind.paragraph, { numbered: true }) ? 'numbered' : 'body';
}

export function applyStyle(editor: Editor, style: ParagraphStyle): void {
  let chain = editor.chain().focus();
  // Leaving a block quote first lifts the block out of it.
  if (style !== 'quote' && editor.isActive(NodeKind.blockquote)) chain = chain.lift(NodeKind.blockquote);
  if (style === 'body' || style === 'numbered') {
    chain.setParagraph().updateAttributes(NodeKind.paragraph, { numbered: style === 'numbered' }).run();
  } else if (style === 'quote') {
    chain = chain.setParagraph();
    if (!editor.isActive(NodeKind.blockquote)) chain = chain.wrapIn(NodeKind.blockquote);
    chain.run();
  } else {
    chain.setHeading({ level: Number(style.slice(1)) as 1 | 2 | 3 }).run();
  }
}

export interface ToolbarProps {
  editor: Editor;
  format: CourtFormat;
  onInsertCitation: () => void;
  onInsertExhibit: () => void;
  onFind: () => void;
  /** Opens the Review panel; no Comment button without one. */
  onComment?: () => void;
  /** The track-changes switch, for a user who may edit. */
  tracking?: { enabled: boolean; onToggle: () => void } | null;
}

interface ButtonProps {
  label: string;
  icon: LucideIcon;
  keys?: string;
  active?: boolean;
  disabled?: boolean;
  onPress: () => void;
}

// The pointer must not take the focus from the editor: the command runs on the editor's selection.
const keepFocus = (event: MouseEvent) => event.preventDefault();

function ToolButton({ label, icon: Icon, keys, active = false, disabled = false, onPress }: ButtonProps) {
  const title = keys ? `${label} (${shortcutText(keys)})` : label;
  return (
    <button
      type="button"
      className={active ? 'composer-tool is-active' : 'composer-tool'}
      aria-label={label}
      aria-pressed={active || undefined}
      title={title}
      disabled={disabled}
      onMouseDown={keepFocus}
      onClick={onPress}
    >
      <Icon size={16} aria-hidden />
    </button>
  );
}

export function Toolbar({ editor, format, onInsertCitation, onInsertExhibit, onFind, onComment, tracking }: ToolbarProps) {
  const state = useEditorState({
    editor,
    selector: ({ editor: e }) => ({
      editable: e.isEditable,
      style: currentStyle(e),
      bold: e.isActive('bold'),
      italic: e.isActive('italic'),
      underline: e.isActive('underline'),
      align: (['left', 'center', 'right', 'justify'] as const).find((a) => e.isActive({ textAlign: a })) ?? 'left',
      numbered: e.isActive(NodeKind.paragraph, { numbered: true }),
      bullets: e.isActive(NodeKind.bulletList),
      ordered: e.isActive(NodeKind.orderedList),
      quote: e.isActive(NodeKind.blockquote),
      table: e.isActive(NodeKind.table),
      // Read from the history itself: asking the editor whether it can undo builds every command
      // anew, and this runs on each key.
      canUndo: undoDepth(e.state) > 0,
      canRedo: redoDepth(e.state) > 0,
    }),
  });
  const off = !state.editable;
  const run = () => editor.chain().focus();
  const fontTitle = `Set by the court format: ${format.label}`;
  return (
    // A region of its window: F6 comes to it from the paper and the panels.
    <div className="composer-toolbar" role="toolbar" aria-label="Formatting" data-region>
      <div className="composer-tool-group">
        <ToolButton label="Undo" icon={Undo2} keys="Mod Z" disabled={off || !state.canUndo} onPress={() => run().undo().run()} />
        <ToolButton label="Redo" icon={Redo2} keys="⇧ Mod Z" disabled={off || !state.canRedo} onPress={() => run().redo().run()} />
      </div>
      <div className="composer-tool-group">
        <select
          className="input composer-style-select"
          aria-label="Paragraph style"
          value={state.style}
          disabled={off}
          onChange={(event) => applyStyle(editor, event.target.value as ParagraphStyle)}
        >
          {PARAGRAPH_STYLES.map((style) => <option key={style.value} value={style.value}>{style.label}</option>)}
        </select>
        <input className="input composer-font" aria-label="Font" readOnly value={format.font.family} title={fontTitle} tabIndex={-1} />
        <input className="input composer-size" aria-label="Font size" readOnly value={`${format.font.sizePt} pt`} title={fontTitle} tabIndex={-1} />
      </div>
      <div className="composer-tool-group">
        <ToolButton label="Bold" icon={Bold} keys="Mod B" active={state.bold} disabled={off} onPress={() => run().toggleBold().run()} />
        <ToolButton label="Italic" icon={Italic} keys="Mod I" active={state.italic} disabled={off} onPress={() => run().toggleItalic().run()} />
        <ToolButton label="Underline" icon={Underline} keys="Mod U" active={state.underline} disabled={off} onPress={() => run().toggleUnderline().run()} />
      </div>
      <div className="composer-tool-group">
        <ToolButton label="Align left" icon={AlignLeft} active={state.align === 'left'} disabled={off} onPress={() => run().setTextAlign('left').run()} />
        <ToolButton label="Center" icon={AlignCenter} active={state.align === 'center'} disabled={off} onPress={() => run().setTextAlign('center').run()} />
        <ToolButton label="Align right" icon={AlignRight} active={state.align === 'right'} disabled={off} onPress={() => run().setTextAlign('right').run()} />
        <ToolButton label="Justify" icon={AlignJustify} active={state.align === 'justify'} disabled={off} onPress={() => run().setTextAlign('justify').run()} />
      </div>
      <div className="composer-tool-group">
        <ToolButton label="Numbered paragraph" icon={FileDigit} keys="⌥ Mod N" active={state.numbered} disabled={off} onPress={() => run().toggleNumbered().run()} />
        <ToolButton label="Bulleted list" icon={List} active={state.bullets} disabled={off} onPress={() => run().toggleBulletList().run()} />
        <ToolButton label="Numbered list" icon={ListOrdered} active={state.ordered} disabled={off} onPress={() => run().toggleOrderedList().run()} />
        <ToolButton label="Decrease indent" icon={IndentDecrease} keys="⇧Tab" disabled={off} onPress={() => run().changeIndent(-1).run()} />
        <ToolButton label="Increase indent" icon={IndentIncrease} keys="Tab" disabled={off} onPress={() => run().changeIndent(1).run()} />
        <ToolButton label="Block quote" icon={TextQuote} active={state.quote} disabled={off} onPress={() => applyStyle(editor, state.quote ? 'body' : 'quote')} />
      </div>
      <div className="composer-tool-group">
        <ToolButton label="Insert citation" icon={BookMarked} disabled={off} onPress={onInsertCitation} />
        <ToolButton label="Insert exhibit" icon={Paperclip} disabled={off} onPress={onInsertExhibit} />
        <ToolButton label="Footnote" icon={Footprints} keys="⌥ Mod F" disabled={off} onPress={() => run().insertFootnote().run()} />
        <ToolButton label="Table" icon={Table} disabled={off} onPress={() => run().insertTable({ rows: 3, cols: 3, withHeaderRow: true }).run()} />
        <ToolButton label="Page break" icon={SeparatorHorizontal} keys="Mod ↵" disabled={off} onPress={() => run().insertPageBreak().run()} />
      </div>
      <div className="composer-tool-group">
        {onComment ? <ToolButton label="Comment" icon={MessageSquarePlus} onPress={onComment} /> : null}
        {tracking ? (
          <ToolButton
            label={tracking.enabled ? 'Stop tracking changes' : 'Track changes'}
            icon={FilePen}
            active={tracking.enabled}
            onPress={tracking.onToggle}
          />
        ) : null}
        <ToolButton label="Find and replace" icon={Search} keys="Mod F" onPress={onFind} />
      </div>
      {state.table && state.editable ? (
        <div className="composer-tool-group composer-table-tools">
          <button type="button" className="btn composer-tool-text" onMouseDown={keepFocus} onClick={() => run().addRowAfter().run()}>Add row</button>
          <button type="button" className="btn composer-tool-text" onMouseDown={keepFocus} onClick={() => run().addColumnAfter().run()}>Add column</button>
          <button type="button" className="btn composer-tool-text" onMouseDown={keepFocus} onClick={() => run().deleteRow().run()}>Delete row</button>
          <button type="button" className="btn composer-tool-text" onMouseDown={keepFocus} onClick={() => run().deleteTable().run()}>Delete table</button>
        </div>
      ) : null}
    </div>
  );
}
