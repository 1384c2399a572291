// The outline beside the paper: the document's sections, then its exhibits and cited documents.
import type { Editor } from '@tiptap/core';
import { memo, useMemo, useState } from 'react';

import { sameRecords, steadyValue } from '../../shared/steady';
import type { ComposerDoc } from '../content';
import type { DocumentExhibit } from '../documents/types';
import type { EvidenceNow } from '../rules/caseData';
import { goToBlock } from './caret';
import { exhibitRows, outlineRows, OUTLINE_INDENT_PX, type ExhibitRow, type OutlineRow } from './outline';

export interface OutlineProps {
  editor: Editor;
  doc: ComposerDoc;
  exhibits: readonly DocumentExhibit[];
  evidenceNow: Readonly<Record<string, EvidenceNow>>;
  onOpenEvidence: (evidenceId: string, label: string) => void;
}

// Drawn again only when its props move: the window redraws for things the outline does not show.
// Each new copy of the document is read again (block by block, so after a key only the changed
// block), and the lists are drawn again only when a row changed: typing in a paragraph leaves
// them as they are.
export const Outline = memo(function Outline({ editor, doc, exhibits, evidenceNow, onOpenEvidence }: OutlineProps) {
  const [steadyRows] = useState(() => steadyValue<OutlineRow[]>(sameRecords));
  const [steadyCited] = useState(() => steadyValue<ExhibitRow[]>(sameRecords));
  const rows = useMemo(() => steadyRows(outlineRows(doc)), [doc, steadyRows]);
  const cited = useMemo(() => steadyCited(exhibitRows(doc, exhibits, evidenceNow)), [doc, exhibits, evidenceNow, steadyCited]);
  return <OutlineLists editor={editor} rows={rows} cited={cited} onOpenEvidence={onOpenEvidence} />;
});

interface OutlineListsProps {
  editor: Editor;
  rows: readonly OutlineRow[];
  cited: readonly ExhibitRow[];
  onOpenEvidence: (evidenceId: string, label: string) => void;
}

const OutlineLists = memo(function OutlineLists({ editor, rows, cited, onOpenEvidence }: OutlineListsProps) {
  return (
    <nav className="cw-outline" aria-label="Outline">
      <h3 className="cw-side-title">Outline</h3>
      <ul className="cw-outline-list">
        {rows.map((row) => (
          <li key={`${row.index}-${row.blockId ?? ''}`}>
            <button
              type="button"
              className="cw-outline-row"
              style={{ paddingLeft: 8 + row.depth * OUTLINE_INDENT_PX }}
              title={row.label}
              onClick={() => goToBlock(editor, row.index, row.hasText)}
            >
              {row.label}
            </button>
          </li>
        ))}
      </ul>
      <h3 className="cw-side-title">Exhibits</h3>
      {cited.length === 0 ? (
        <p className="cw-muted">None</p>
      ) : (
        <ul className="cw-outline-list">
          {cited.map((row) => (
            <li key={row.evidenceId}>
              <button type="button" className="cw-outline-row" title={row.text} onClick={() => onOpenEvidence(row.evidenceId, row.text)}>
                {row.text}
              </button>
            </li>
          ))}
        </ul>
      )}
    </nav>
  );
});
