// One reply: its passages with their checks, what the record lacks, and the way into the
// document for a proposal.
import { useState } from 'react';
import type { PanelHost } from '../host';
import { Pill } from '../../../shared/Pill';
import { applyReply } from './apply';
import { sendDecision } from './data';
import {
  INSERT_HINT, NOTHING_CAME_BACK, PROPOSAL, REASON_LABEL, allHeld, citationLabel, droppedCitations, droppedText,
  hasFlagged, insertButtonLabel, isFlagged, isHeld, shownText, trustPill, type AiCommandReply, type AiSegment,
} from './reply';
import { aiState, aiStateKey, setAiState } from './state';

const REWRITES = new Set(['rewrite', 'persuasive', 'concise']);

interface Props {
  host: PanelHost;
  reply: AiCommandReply;
  onInserted(): void;
}

export function AiReply({ host, reply, onInserted }: Props) {
  const { documentId, editor, ctx } = host;
  const stateKey = aiStateKey(ctx.matterId, documentId);
  const state = aiState(stateKey);
  const kept = state.target?.target.kept ?? [];
  const [refusal, setRefusal] = useState<string | null>(null);
  const dropped = REWRITES.has(reply.command) ? droppedText(droppedCitations(reply.segments, kept.length).length) : null;
  const clear = (): void => setAiState(stateKey, { reply: null, target: null, reason: '' });

  const insert = (): void => {
    if (!state.target) return;
    const refused = applyReply(editor, reply, state.target, state.reason);
    setRefusal(refused);
    if (refused !== null) return;
    clear();
    onInserted();
  };

  const discard = (): void => {
    if (reply.proposes && reply.actionId !== '') void sendDecision(ctx.matterId, documentId, reply.actionId, 'reject', null).catch(() => undefined);
    clear();
  };

  return (
    <section className="cp-section" aria-label="Reply">
      {reply.proposes && <p className="cp-section-head">{PROPOSAL}</p>}
      {reply.segments.length === 0 && <p className="cp-empty">{NOTHING_CAME_BACK}</p>}
      {reply.segments.map((segment, i) => (
        <Segment key={i} host={host} segment={segment} reply={reply} kept={kept} />
      ))}
      {reply.missing !== null && <p className="cp-detail">{reply.missing}</p>}
      {reply.notes !== null && <p className="cp-detail">{reply.notes}</p>}
      {dropped !== null && <p className="cp-detail">{dropped}</p>}
      {reply.proposes && host.canEdit ? (
        <>
          {hasFlagged(reply.segments) && (
            <label className="cp-field">
              <span className="cp-label">{REASON_LABEL}</span>
              <textarea className="input" rows={2} value={state.reason} onChange={(event) => setAiState(stateKey, { reason: event.target.value })} />
            </label>
          )}
          <div className="cp-actions">
            <button type="button" className="btn primary" disabled={allHeld(reply.segments)} onClick={insert}>
              {insertButtonLabel(reply.command)}
            </button>
            <button type="button" className="btn" onClick={discard}>Discard</button>
          </div>
          {refusal !== null && <p className="cp-error" role="alert">{refusal}</p>}
          <p className="cp-hint">{INSERT_HINT}</p>
        </>
      ) : (
        <div className="cp-actions">
          <button type="button" className="btn" onClick={reply.proposes ? discard : clear}>{reply.proposes ? 'Discard' : 'Clear'}</button>
        </div>
      )}
    </section>
  );
}

function Segment({ host, segment, reply, kept }: { host: PanelHost; segment: AiSegment; reply: AiCommandReply; kept: ReadonlyArray<{ footnote: boolean; code: string | null }> }) {
  const pill = trustPill(segment);
  const held = isHeld(segment);
  const flagged = isFlagged(segment);
  const messages = [...segment.trust.failures, ...segment.violations].map((rule) => rule.message).filter((m) => m !== '');
  return (
    <div className={`cp-card cpq-segment${held ? ' is-held' : ''}${flagged ? ' is-flagged' : ''}`}>
      <div className="cp-card-head">
        <Pill tone={pill.tone} title={pill.title}>{pill.label}</Pill>
        {segment.inference && <Pill tone="violet">Inference</Pill>}
      </div>
      <p className="cp-title">{shownText(segment.text, kept)}</p>
      {segment.citations.length > 0 && (
        <div className="cp-actions">
          {segment.citations.map((citation, i) =>
            citation.kind === 'EVIDENCE' ? (
              <button
                key={i}
                type="button"
                className="cp-link cp-code"
                onClick={() => host.ctx.quickLook('evidence', citation.id, reply.evidence[citation.id]?.title ?? citation.label)}
              >
                {citationLabel(citation)}
              </button>
            ) : (
              <span key={i} className="cp-detail">{citationLabel(citation)}</span>
            ),
          )}
        </div>
      )}
      {messages.map((message, i) => (
        <p key={i} className="cp-error">{message}</p>
      ))}
    </div>
  );
}
