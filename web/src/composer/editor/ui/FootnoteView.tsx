// A footnote on the paper: its number, what it cites or says, and the dialog for its text.
import { NodeViewWrapper, type NodeViewProps } from '@tiptap/react';
import { useCallback, useEffect, useState, useSyncExternalStore } from 'react';
import type { DocNode } from '../../content/document';
import { footnoteDisplay } from '../citeDisplay';
import { citeCallbacks } from './activation';
import { useComposer } from './context';
import { EditorDialog } from './EditorDialog';
import { footnoteNumberAt, onFootnoteNumbers } from './footnoteNumbers';
import './views.css';

// Footnotes already drawn once: a new empty one opens its dialog at once, but one that comes
// back (undo, a redrawn paragraph) does not open it again.
const seen = new Set<string>();

/** The footnote's number, drawn anew when the numbers change. */
function useFootnoteNumber({ editor, getPos }: NodeViewProps): number {
  const view = editor.view;
  const subscribe = useCallback((changed: () => void) => onFootnoteNumbers(view, changed), [view]);
  return useSyncExternalStore(subscribe, () => footnoteNumberAt(editor.state.doc, getPos()));
}

export function FootnoteView(props: NodeViewProps) {
  const context = useComposer();
  const { node, editor } = props;
  const display = footnoteDisplay(node.toJSON() as DocNode, context);
  const number = useFootnoteNumber(props);
  const evidenceId = node.attrs.evidenceId as string | null;
  const id = node.attrs.id as string | null;
  const [open, setOpen] = useState(false);

  useEffect(() => {
    if (id === null || seen.has(id)) return;
    seen.add(id);
    if (editor.isEditable && editor.isInitialized && display.missing) setOpen(true);
    // eslint-disable-next-line react-hooks/exhaustive-deps -- only a footnote's first drawing may open its dialog
  }, [id]);

  const activate = () => {
    if (display.citesEvidence) {
      if (evidenceId !== null && display.title !== '[restricted source]') {
        context.openEvidence(evidenceId, citeCallbacks(props, context.editable));
      }
      return;
    }
    setOpen(true);
  };
  const close = () => {
    setOpen(false);
    editor.commands.focus();
  };

  const classes = ['composer-footnote'];
  if (display.missing) classes.push('composer-missing');
  if (props.selected) classes.push('is-selected');
  return (
    <NodeViewWrapper as="sup" className={classes.join(' ')} title={display.title} role="button" onClick={activate}>
      {number}
      {open ? <FootnoteDialog number={number} text={(node.attrs.text as string | null) ?? ''} editable={context.editable}
        onClose={close}
        onSave={(text) => {
          props.updateAttributes({ text: text.trim() });
          close();
        }}
        onRemove={() => {
          setOpen(false);
          props.deleteNode();
          editor.commands.focus();
        }}
      /> : null}
    </NodeViewWrapper>
  );
}

interface FootnoteDialogProps {
  number: number;
  text: string;
  editable: boolean;
  onClose: () => void;
  onSave: (text: string) => void;
  onRemove: () => void;
}

function FootnoteDialog({ number, text, editable, onClose, onSave, onRemove }: FootnoteDialogProps) {
  const [entry, setEntry] = useState(text);
  return (
    <EditorDialog
      title={`Footnote ${number}`}
      onClose={onClose}
      onSubmit={() => (editable ? onSave(entry) : onClose())}
      actions={
        editable ? (
          <>
            <button type="button" className="btn danger composer-dialog-left" onClick={onRemove}>Remove footnote</button>
            <button type="button" className="btn" onClick={onClose}>Close</button>
            <button type="submit" className="btn primary">Save footnote</button>
          </>
        ) : (
          <button type="submit" className="btn primary">Close</button>
        )
      }
    >
      <textarea
        className="input composer-footnote-text"
        rows={5}
        aria-label="Footnote text"
        placeholder="Footnote text"
        readOnly={!editable}
        value={entry}
        onChange={(event) => setEntry(event.target.value)}
      />
    </EditorDialog>
  );
}
