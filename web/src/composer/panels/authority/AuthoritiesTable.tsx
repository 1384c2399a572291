// The authorities the document cites, as its table of authorities will list them: from the
// library, or typed in and not checked (citations inserted without a record, and citations
// typed into the text as Review finds them).
import type { Editor } from '@tiptap/core';
import type { ReactNode } from 'react';
import type { PanelHost } from '../host';
import { Pill } from '../../../shared/Pill';
import { NodeKind, type ComposerDoc } from '../../content/document';
import { AUTHORITY_GROUPS, AUTHORITY_GROUP_LABELS, tableOfAuthorities, type AuthoritiesEntry, type AuthorityGroup } from '../../rules/tables';
import { scrollToBlock } from '../evidence/editorTick';
import { typedCitations } from '../review/typedCitations';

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

/** A citation typed into the text, and the first block it stands in. */
interface TypedEntry {
  key: string;
  label: string;
  group: AuthorityGroup;
  blockId: string | null;
}

type TableEntry = { library: AuthoritiesEntry } | { typed: TypedEntry };

/** Every entry of the table, each group in its order: the inserted ones, then the typed ones. */
export function authorityEntries(doc: ComposerDoc): TableEntry[] {
  const inserted: TableEntry[] = tableOfAuthorities(doc).map((entry) => ({ library: entry }));
  const typed: TableEntry[] = typedCitations(doc).map((citation) => ({
    typed: {
      key: `typed:${citation.group}:${citation.text}`,
      label: citation.text,
      group: citation.group,
      blockId: citation.blockIds.find((id) => !id.startsWith('#')) ?? null,
    },
  }));
  return [...inserted, ...typed];
}

const groupOf = (entry: TableEntry): AuthorityGroup => ('library' in entry ? entry.library.group : entry.typed.group);

export function AuthoritiesTable({ host }: { host: PanelHost }) {
  const entries = authorityEntries(host.doc);
  return (
    <section className="cp-section">
      <h3 className="cp-section-head">Table of Authorities <span className="cp-count">{entries.length}</span></h3>
      <p className="cp-hint">Inserted from Authority: written from the stored record. Typed: not checked against the library.</p>
      {entries.length === 0 && <p className="cp-empty">No authorities cited</p>}
      {AUTHORITY_GROUPS.map((group) => {
        const inGroup = entries.filter((entry) => groupOf(entry) === group);
        if (inGroup.length === 0) return null;
        return (
          <div key={group} className="cp-section">
            <h4 className="cp-label">{AUTHORITY_GROUP_LABELS[group]}</h4>
            {inGroup.map((entry) =>
              'library' in entry ? (
                <Entry key={entry.library.key} host={host} entry={entry.library} />
              ) : (
                <Unverified key={entry.typed.key} label={entry.typed.label} onOpen={() => scrollToBlock(host.editor, entry.typed.blockId)} />
              ),
            )}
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
  return <Unverified label={label} onOpen={() => scrollToBlock(host.editor, blockOfCitation(host.editor, entry.citationIds[0]))} />;
}

function Unverified({ label, onOpen }: { label: ReactNode; onOpen: () => void }) {
  return (
    <div className="cpa-entry">
      <button type="button" className="cp-link cpa-entry-label" onClick={onOpen}>
        {label}
      </button>
      <Pill tone="amber">Unverified</Pill>
    </div>
  );
}
