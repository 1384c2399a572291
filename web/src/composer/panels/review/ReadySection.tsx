// "Ready to file": the rows, the issues no row speaks for, and the typed citations.
import type { Editor } from '@tiptap/core';
import { memo } from 'react';
import { Pill, type PillTone } from '../../../shared/Pill';
import { AUTHORITY_GROUP_LABELS } from '../../rules/tables';
import { scrollToBlock } from '../evidence/editorTick';
import { READY_HINT, takenByRow, type ReadinessIssue, type ReadinessRow, type Severity } from './readiness';
import type { TypedCitation } from './typedCitations';

const SEVERITY: Readonly<Record<Severity, { label: string; tone: PillTone }>> = {
  high: { label: 'High', tone: 'red' },
  medium: { label: 'Medium', tone: 'amber' },
  low: { label: 'Low', tone: 'slate' },
};


export interface ReadySectionProps {
  editor: Editor;
  rows: readonly ReadinessRow[];
  issues: readonly ReadinessIssue[];
  typed: readonly TypedCitation[];
}

// Drawn again only when what it lists changed (the panel keeps its lists steady).
export const ReadySection = memo(function ReadySection({ editor, rows, issues, typed }: ReadySectionProps) {
  const warnings = rows.filter((row) => row.state === 'warn').length;
  const others = issues.filter((issue) => !takenByRow(issue));
  const groups = (['cases', 'statutes', 'rules'] as const).map((group) => [group, typed.filter((entry) => entry.group === group)] as const);
  return (
    <section className="cp-section" aria-label="Ready to file">
      <h3 className="cp-section-head">
        Ready to file <span className="cp-count">{warnings}</span>
      </h3>
      <p className="cp-hint">{READY_HINT}</p>
      <ul className="cpr-rows">
        {rows.map((row) => (
          <li key={row.key}>
            <button
              type="button"
              className={`cpr-row is-${row.state}`}
              data-row={row.key}
              title={row.hint || undefined}
              disabled={row.blockId === null}
              onClick={() => scrollToBlock(editor, row.blockId)}
            >
              <span className="cpr-dot" aria-hidden />
              <span className="cpr-label">{row.label}</span>
              <span className="cpr-value">{row.value}</span>
            </button>
          </li>
        ))}
      </ul>
      {others.length > 0 && (
        <ul className="cpr-issues">
          {others.map((issue) => (
            <li key={issue.key}>
              <button type="button" className="cpr-issue" data-issue={issue.key} title={issue.detail} onClick={() => scrollToBlock(editor, issue.blockId ?? null)}>
                <Pill tone={SEVERITY[issue.severity].tone}>{SEVERITY[issue.severity].label}</Pill>
                <span className="cpr-issue-title">{issue.title}</span>
              </button>
            </li>
          ))}
        </ul>
      )}
      {typed.length > 0 && (
        <div className="cpr-typed" aria-label="Typed citations">
          {groups.map(([group, entries]) =>
            entries.length === 0 ? null : (
              <div key={group} className="cp-section">
                <h4 className="cp-label">{AUTHORITY_GROUP_LABELS[group]}</h4>
                {entries.map((entry) => (
                  <div key={entry.text} className="cp-row cpr-typed-row" data-typed={entry.group}>
                    <button type="button" className="cp-link cpr-typed-cite" onClick={() => scrollToBlock(editor, entry.blockIds[0] ?? null)}>
                      {entry.text}
                    </button>
                    {entry.blockIds.length > 1 &&
                      entry.blockIds.map((blockId, at) => (
                        <button key={blockId} type="button" className="cp-link cpr-typed-place" aria-label={`${entry.text}, place ${at + 1}`} onClick={() => scrollToBlock(editor, blockId)}>
                          {at + 1}
                        </button>
                      ))}
                  </div>
                ))}
              </div>
            ),
          )}
        </div>
      )}
    </section>
  );
});
