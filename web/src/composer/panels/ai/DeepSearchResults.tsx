// Deep Search's answer: what in the record bears on what is to be proved, each explained.
import type { PanelHost } from '../host';
import { Pill } from '../../../shared/Pill';
import { insertEvidenceCite, insertEvidenceFootnote } from '../evidence/insert';
import type { DeepSearchAnswer } from './reply';

const RELATIONS = {
  supports: { label: 'Supports', tone: 'green' },
  contradicts: { label: 'Contradicts', tone: 'red' },
  related: { label: 'Related', tone: 'slate' },
} as const;

export function DeepSearchResults({ host, answer }: { host: PanelHost; answer: DeepSearchAnswer }) {
  const { editor, ctx } = host;
  return (
    <section className="cp-section">
      <h3 className="cp-section-head">Found in the Record</h3>
      {answer.results.map((result, i) => {
        const relation = RELATIONS[result.relation];
        const title = result.snapshot.title ?? result.snapshot.code ?? '';
        const open = () => ctx.quickLook('evidence', result.evidenceId, title);
        return (
          <div key={`${result.evidenceId}-${i}`} className="cp-card">
            <div className="cp-card-head">
              <button type="button" className="cp-link cp-code" onClick={open}>{result.snapshot.code}</button>
              <Pill tone={relation.tone}>{relation.label}</Pill>
            </div>
            <p className="cp-title">{title}</p>
            <p className="cp-detail">{result.reason}</p>
            <div className="cp-actions">
              {host.canEdit && (
                <>
                  <button type="button" className="btn" onClick={() => insertEvidenceCite(editor, result.evidenceId, result.snapshot)}>Cite</button>
                  <button type="button" className="btn" onClick={() => insertEvidenceFootnote(editor, result.evidenceId, result.snapshot, null)}>Footnote</button>
                </>
              )}
              <button type="button" className="btn" onClick={open}>Open</button>
            </div>
          </div>
        );
      })}
      {answer.missing !== null && <p className="cp-detail">{answer.missing}</p>}
    </section>
  );
}
