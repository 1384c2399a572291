// The AI's suggestions still in the document, each accepted or rejected as the one action it was.
import type { PanelHost } from '../host';
import { Pill } from '../../../shared/Pill';
import { scrollToBlock } from '../evidence/editorTick';
import { decideGroup } from './apply';
import { sendDecision } from './data';
import { suggestionGroups } from './suggestions';

export function Suggestions({ host }: { host: PanelHost }) {
  const { editor, ctx, documentId } = host;
  const groups = suggestionGroups(editor.state.doc);
  if (groups.length === 0) return null;
  const send = (actionId: string, decision: 'accept' | 'reject', reason: string | null) =>
    sendDecision(ctx.matterId, documentId, actionId, decision, reason);
  return (
    <section className="cp-section">
      <h3 className="cp-section-head">Suggestions in the Document <span className="cp-count">{groups.length}</span></h3>
      {groups.map((group) => (
        <div key={group.at} className="cp-card cpq-suggestion">
          <div className="cp-card-head">
            <Pill tone="amber">Needs review</Pill>
          </div>
          <button type="button" className="cp-link cpq-suggestion-text" onClick={() => scrollToBlock(editor, group.blockId)}>
            {group.text}
          </button>
          {host.canEdit && (
            <div className="cp-actions">
              <button type="button" className="btn" onClick={() => decideGroup(editor, group, 'accept', send)}>Accept</button>
              <button type="button" className="btn" onClick={() => decideGroup(editor, group, 'reject', send)}>Reject</button>
            </div>
          )}
        </div>
      ))}
    </section>
  );
}
