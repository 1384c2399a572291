// The one selected suggestion in detail: what it proposes and why, where it comes from, and the
// decision on it. A held suggestion can be rejected but not accepted, here as in the list.
import { Sparkles } from 'lucide-react';

import type { AreaContext } from '../../../shared/viewContext/context';
import { formatDate, NONE } from '../../../shared/format/format';
import { Inspector } from '../../../shared/inspector';
import { citationItem, isHeld, type SuggestionView } from '../data';

export const HELD_MARK = 'Held';

function heldText(row: SuggestionView): string | null {
  if (!row.heldAt) return null;
  return row.heldNote ? `${formatDate(row.heldAt)} · ${row.heldNote}` : formatDate(row.heldAt);
}

export interface ReviewInspectorProps {
  context: AreaContext;
  row: SuggestionView;
  mayReview: boolean;
  onAccept: () => void;
  onReject: () => void;
}

export function ReviewInspector({ context, row, mayReview, onAccept, onReject }: ReviewInspectorProps) {
  const held = isHeld(row);
  const sections = [
    {
      title: 'Rationale',
      content: (
        <>
          <p className="rv-mark">
            <span className="pill violet">Suggested · needs review</span>
          </p>
          <p className="rv-text selectable">{row.rationale ?? NONE}</p>
        </>
      ),
    },
    {
      title: 'Sources',
      count: row.citations.length,
      content:
        row.citations.length === 0 ? (
          <p className="rv-text">{NONE}</p>
        ) : (
          <div className="rv-sources">
            {row.citations.map((citation) => {
              const item = citationItem(citation.kind);
              const key = `${citation.kind}:${citation.id}`;
              if (item === null) {
                return (
                  <span key={key} className="pill slate">
                    {citation.label}
                  </span>
                );
              }
              return (
                <button key={key} type="button" className="btn" onClick={() => context.openItem(item, citation.id, citation.label)}>
                  {citation.label}
                </button>
              );
            })}
          </div>
        ),
    },
  ];
  if (mayReview) {
    sections.push({
      title: 'Decision',
      content: (
        <div className="rv-decide">
          <button
            type="button"
            className="btn primary"
            disabled={held}
            title={held ? 'Held back: release it before accepting' : undefined}
            onClick={onAccept}
          >
            Accept
          </button>
          <button type="button" className="btn" onClick={onReject}>
            Reject
          </button>
          {held && <span className="pill amber">{HELD_MARK}</span>}
        </div>
      ),
    } as (typeof sections)[number]);
  }
  return (
    <Inspector
      icon={Sparkles}
      title={row.title}
      subtitle={`${row.kindLabel} · ${row.agentName} agent`}
      fields={[
        { label: 'Proposed', value: formatDate(row.createdAt) },
        { label: 'Held', value: heldText(row) },
        {
          label: 'Document',
          value: row.document && (
            <button type="button" className="btn" onClick={() => context.openItem('evidence', row.document!.id, row.document!.label)}>
              Open Document
            </button>
          ),
        },
      ]}
      sections={sections}
    />
  );
}
