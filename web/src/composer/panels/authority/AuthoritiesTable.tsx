// The authorities the document cites, as its table of authorities will list them: from the
// library, or typed in and not checked.
import type { Editor } from '@tiptap/core';
import type { PanelHost } from '../host';
import { Pill } from '../../../shared/Pill';
import { NodeKind } from '../../content/document';
import { AUTHORITY_GROUPS, AUTHORITY_GROUP_LABELS, tableOfAuthorities, type AuthoritiesEntry } from '../../rules/tables';
import { scrollToBlock } from '../evidence/editorTick';

/** An entry from the library names the authority's record; a typed one only its text. */
export function isLibraryEntry(entry: AuthoritiesEntry): boolean {
  return !entry.key.startsWith('cite:');
}

function blockOfCitation(editor: Editor, citationId: string | undefined): string | null {
  if (!citationId) return null;
  let blockId: string | null = null;
  editor.state.doc.forEach((block) => {
    if (blockId !== null) return;
    block.descendants((node) => {
      if (node.type.name === NodeKind.authorityCite && node.attrs.id === citationId) blockId = typeof block.attrs.blockId === 'string' ? block.attrs.blockId : null;
      return blockId === null;
    });
  });
  return blockId;
}

export function AuthoritiesTable({ host }: { host: PanelHost }) {
  const entries = tableOfAuthorities(host.doc);
  return (
    <section className="cp-section">
      <h3 className="cp-section-head">Table of Authorities <span className="cp-count">{entries.length}</span></h3>
      <p className="cp-hint">Inserted from Authority: written from the stored record. Typed: not checked against the library.</p>
      {entries.length === 0 && <p className="cp-empty">No authorities cited</p>}
      {AUTHORITY_GROUPS.map((group) => {
        const inGroup = entries.filter((entry) => entry.group === group);
        if (inGroup.length === 0) return null;
        return (
          <div key={group} className="cp-section">
            <h4 className="cp-label">{AUTHORITY_GROUP_LABELS[group]}</h4>
            {inGroup.map((entry) => <Entry key={entry.key} host={host} entry={entry} />)}
          </div>
        );
      })}
    </section>
  );
}

function Entry({ host, entry }: { host: PanelHost; entry: AuthoritiesEntry }) {
  const [start, end] = entry.nameRange ?? [0, 0];
  const label = (
    <>
      {entry.label.slice(0, start)}
      <em>{entry.label.slice(start, end)}</em>
      {entry.label.slice(end)}
    </>
  );
  if (isLibraryEntry(entry)) {
    return (
      <div className="cpa-entry">
        <span className="cpa-entry-label">{label}</span>
        <Pill tone="green">Library</Pill>
      </div>
    );
  }
  return (
    <div className="cpa-entry">
      <button type="button" className="cp-link cpa-entry-label" onClick={() => scrollToBlock(host.editor, blockOfCitation(host.editor, entry.citationIds[0]))}>
        {label}
      </button>
      <Pill tone="amber">Unverified</Pill>
    </div>
  );
}
