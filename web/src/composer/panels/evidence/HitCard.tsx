// One document the evidence search found, with why it bears on the paragraph.
import type { PanelHost } from '../host';
import { Pill, type PillTone } from '../../../shared/Pill';
import { makeExhibit } from './actions';
import { insertEvidenceCite, insertEvidenceFootnote } from './insert';
import type { EvidenceHit, ReasonKind } from './types';

export const REASONS: Readonly<Record<ReasonKind, { label: string; tone: PillTone }>> = {
  supports: { label: 'Supports', tone: 'green' },
  contradicts: { label: 'Contradicts', tone: 'red' },
  context: { label: 'Context', tone: 'slate' },
  words: { label: 'Mentions', tone: 'brand' },
};

interface Props {
  host: PanelHost;
  hit: EvidenceHit;
  /** Its exhibit label when it is an exhibit of this document. */
  exhibit: string | null;
  citedHere: boolean;
  /** The exhibit list has been read, so a missing label means it is no exhibit. */
  exhibitsKnown: boolean;
}

export function HitCard({ host, hit, exhibit, citedHere, exhibitsKnown }: Props) {
  const { ctx, editor, documentId, canEdit } = host;
  const reason = REASONS[hit.reason.kind];
  return (
    <div className="cp-card" data-hit={hit.id}>
      <div className="cp-card-head">
        <button type="button" className="cp-link cp-code" onClick={() => ctx.quickLook('evidence', hit.id, hit.title)}>{hit.code}</button>
        <Pill tone={reason.tone}>{reason.label}</Pill>
        {exhibit !== null && <Pill tone="brand">{`Ex. ${exhibit}`}</Pill>}
        {citedHere && <Pill tone="slate">Cited here</Pill>}
      </div>
      <p className="cp-title">{hit.title}</p>
      {hit.reason.factCode !== null && <p className="cp-detail">{`${hit.reason.factCode}: ${hit.reason.fact ?? ''}`}</p>}
      {hit.snippet !== '' && <p className="cp-detail cpe-snippet">{hit.snippet}</p>}
      <div className="cp-actions">
        {canEdit && (
          <>
            <button type="button" className="btn" onClick={() => insertEvidenceCite(editor, hit.id, hit.snapshot)}>Cite</button>
            <button type="button" className="btn" onClick={() => insertEvidenceFootnote(editor, hit.id, hit.snapshot, exhibit)}>Footnote</button>
            {exhibit === null && exhibitsKnown && (
              <button type="button" className="btn" onClick={() => void makeExhibit({ matterId: ctx.matterId, documentId }, hit.id, hit.code)}>Exhibit</button>
            )}
          </>
        )}
        <button type="button" className="btn" onClick={() => ctx.openItem('evidence', hit.id, hit.code)}>Open</button>
      </div>
    </div>
  );
}
