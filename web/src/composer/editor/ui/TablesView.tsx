// The tables of contents and authorities on the paper. Their entries follow the document a
// moment after typing stops, not on every key.
import type { Editor } from '@tiptap/core';
import { NodeViewWrapper, type NodeViewProps } from '@tiptap/react';
import { useEffect, useState } from 'react';
import type { ComposerDoc } from '../../content/document';
import { documentJson } from '../documentJson';
import { AUTHORITY_GROUPS, AUTHORITY_GROUP_LABELS, tableOfAuthorities, tableOfContents } from '../../rules/tables';
import './views.css';

const SETTLE_MS = 250;
export const NOTHING_TO_LIST = 'Nothing to list yet';

function useSettledDocument(editor: Editor): ComposerDoc {
  const [doc, setDoc] = useState(() => documentJson(editor.state.doc));
  useEffect(() => {
    let timer: number | null = null;
    const changed = ({ transaction }: { transaction: { docChanged: boolean } }) => {
      if (!transaction.docChanged) return;
      if (timer !== null) window.clearTimeout(timer);
      timer = window.setTimeout(() => setDoc(documentJson(editor.state.doc)), SETTLE_MS);
    };
    editor.on('transaction', changed);
    return () => {
      editor.off('transaction', changed);
      if (timer !== null) window.clearTimeout(timer);
    };
  }, [editor]);
  return doc;
}

export function TableOfContentsView(props: NodeViewProps) {
  const entries = tableOfContents(useSettledDocument(props.editor));
  return (
    <NodeViewWrapper className={props.selected ? 'composer-table-list is-selected' : 'composer-table-list'} contentEditable={false}>
      <div className="composer-table-head">TABLE OF CONTENTS</div>
      {entries.length === 0 ? <div className="composer-table-empty">{NOTHING_TO_LIST}</div> : null}
      {entries.map((entry) => (
        <div key={entry.blockId} className="composer-table-row" style={{ paddingLeft: `${(entry.level - 1) * 1.5}em` }}>
          <span className="composer-table-label">{entry.text}</span>
          <span className="composer-table-page">—</span>
        </div>
      ))}
    </NodeViewWrapper>
  );
}

export function TableOfAuthoritiesView(props: NodeViewProps) {
  const entries = tableOfAuthorities(useSettledDocument(props.editor));
  return (
    <NodeViewWrapper className={props.selected ? 'composer-table-list is-selected' : 'composer-table-list'} contentEditable={false}>
      <div className="composer-table-head">TABLE OF AUTHORITIES</div>
      {entries.length === 0 ? <div className="composer-table-empty">{NOTHING_TO_LIST}</div> : null}
      {AUTHORITY_GROUPS.map((group) => {
        const inGroup = entries.filter((entry) => entry.group === group);
        if (inGroup.length === 0) return null;
        return (
          <div key={group} className="composer-table-group">
            <div className="composer-table-group-label">{AUTHORITY_GROUP_LABELS[group]}</div>
            {inGroup.map((entry) => {
              const [from, to] = entry.nameRange ?? [0, 0];
              const count = entry.citationIds.length;
              return (
                <div key={entry.key} className="composer-table-row">
                  <span className="composer-table-label">
                    {entry.label.slice(0, from)}<i>{entry.label.slice(from, to)}</i>{entry.label.slice(to)}
                  </span>
                  <span className="composer-table-page">{count === 1 ? '1 cite' : `${count} cites`}</span>
                </div>
              );
            })}
          </div>
        );
      })}
    </NodeViewWrapper>
  );
}
