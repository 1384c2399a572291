// An evidence citation on the paper: its text from the rules, its drift, and the quick look.
import { NodeViewWrapper, type NodeViewProps } from '@tiptap/react';
import type { DocNode } from '../../content/document';
import { evidenceCiteDisplay } from '../citeDisplay';
import { citeCallbacks } from './activation';
import { useComposer } from './context';
import './views.css';

export function EvidenceCiteView(props: NodeViewProps) {
  const context = useComposer();
  const node = props.node.toJSON() as DocNode;
  const display = evidenceCiteDisplay(node, context);
  const evidenceId = props.node.attrs.evidenceId as string | null;
  const open = () => {
    if (!display.opens || evidenceId === null) return;
    context.openEvidence(evidenceId, citeCallbacks(props, context.editable));
  };
  return (
    <NodeViewWrapper
      as="span"
      className={props.selected ? 'composer-cite is-selected' : 'composer-cite'}
      title={display.title}
      data-drift={display.drift ?? undefined}
      data-origin={display.ai ? 'ai' : undefined}
      role={display.opens ? 'button' : undefined}
      onClick={open}
    >
      {display.text}
    </NodeViewWrapper>
  );
}
