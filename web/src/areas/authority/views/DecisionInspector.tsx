// The decision inspector: beside the research grid, the propositions, the folder view and the
// opinion reader.
import { useQuery } from '@tanstack/react-query';
import { BookOpen } from 'lucide-react';
import type { ReactNode } from 'react';

import { countOf, formatDate } from '../../../shared/format/format';
import { InspectorPanel } from '../../../shared/inspector';
import type { AreaContext } from '../../../shared/viewContext/context';
import { authorityGates, authorityQueries, type CaseLine, type Decision, type DecisionDetail } from '../../../shared/authority/data';
import { citationText, excerptPieces, relationOf, stateName, WEIGHT_TONE, yearOf } from '../../../shared/authority/text';
import { ReadFailed, readOf } from '../../../shared/readFailed';
import { Marked } from './Marked';
import { Pill, SamplePill } from './Pills';

export interface DecisionInspectorProps {
  context: AreaContext;
  decision: Decision & { excerpt?: string | null };
  onSave?: () => void;
  onLink?: () => void;
  onAsk?: () => void;
  /** Shown under the buttons (the folder view's own rows). */
  children?: ReactNode;
}

function lineAfterLastDot(line: string): string {
  const at = line.lastIndexOf(' · ');
  return at < 0 ? line : line.slice(at + 3);
}

function CaseLines({ lines, context }: { lines: readonly CaseLine[]; context: AreaContext }) {
  if (lines.length === 0) return <p className="au-muted">None in the courts loaded</p>;
  return (
    <ul className="au-lines">
      {lines.map((line) => (
        <li key={line.id}>
          <button type="button" className="au-link" onClick={() => context.openItem('authority', line.id, line.title)}>
            <i>{line.title}</i>
          </button>{' '}
          <span className="au-muted">{lineAfterLastDot(line.line)}</span>
        </li>
      ))}
    </ul>
  );
}

export function DecisionInspector({ context, decision, onSave, onLink, onAsk, children }: DecisionInspectorProps) {
  const gates = authorityGates(context.can, context.readOnly);
  const detail = useQuery(authorityQueries.item(context.matterId, decision.id));
  const full: DecisionDetail | undefined = detail.data;
  const read = readOf(detail);
  const year = yearOf(decision.decidedAt);
  return (
    <InspectorPanel className="au-inspector" label="Inspector">
      <div className="inspector-head">
        <BookOpen aria-hidden />
        <div className="inspector-titles">
          <h3 className="selectable">
            <i>{decision.title}</i>
          </h3>
          <p>{[decision.court, year].filter((part) => part !== null && part !== '').join(' · ')}</p>
        </div>
      </div>
      <div className="au-pills">
        {decision.sample && <SamplePill />}
        <Pill tone={WEIGHT_TONE[decision.standing.weight] ?? 'amber'}>{decision.standing.label}</Pill>
        {decision.precedential && decision.precedential !== 'Published' && <Pill tone="amber">{decision.precedential}</Pill>}
      </div>
      {(onSave || onLink || onAsk) && (
        <div className="au-buttons">
          {onSave && gates.folderWork && (
            <button type="button" className="btn" onClick={onSave}>
              Save
            </button>
          )}
          {onLink && gates.propositionWork && (
            <button type="button" className="btn" onClick={onLink}>
              Link
            </button>
          )}
          {onAsk && gates.ai && (
            <button type="button" className="btn" onClick={onAsk}>
              Ask AI About This Case
            </button>
          )}
        </div>
      )}
      {children}
      <dl className="inspector-fields">
        {(
          [
            ['Citation', decision.citation ? citationText(decision.citation) : 'None recorded'],
            ['Court', decision.court],
            ['Decided', decision.decidedAt ? formatDate(decision.decidedAt) : null],
            ['Docket', full?.docketNumber],
            ['Judges', full?.judges],
            ['State', stateName(decision.state)],
            ['Disposition', full?.disposition],
            ['Cited by', countOf(full?.citingTotal ?? decision.citationCount, 'decision')],
          ] as Array<[string, ReactNode]>
        )
          .filter(([, value]) => value !== null && value !== undefined && value !== '')
          .map(([label, value]) => (
            <div key={label} className="inspector-field">
              <dt>{label}</dt>
              <dd className="selectable">{value}</dd>
            </div>
          ))}
        <div className="inspector-field">
          <dt>Citator</dt>
          <dd className="au-amber">Not checked</dd>
        </div>
      </dl>
      {decision.excerpt && (
        <section className="inspector-section">
          <h4>Match</h4>
          <p className="au-excerpt selectable">
            <Marked pieces={excerptPieces(decision.excerpt)} />
          </p>
        </section>
      )}
      {read.failed && (
        <section className="inspector-section">
          <ReadFailed inline error={read.error} onRetry={read.retry} />
        </section>
      )}
      {full && (
        <>
          <section className="inspector-section">
            <h4>
              Treatment in this matter<span className="count">{full.treatment.length}</span>
            </h4>
            {full.treatment.length === 0 ? (
              <p className="au-muted">Not linked to a proposition</p>
            ) : (
              <ul className="au-lines">
                {full.treatment.map((entry) => (
                  <li key={entry.propositionId}>
                    <Pill tone={relationOf(entry.relation).tone}>{relationOf(entry.relation).label}</Pill>
                    {entry.pinCite && <span className="au-muted">at {entry.pinCite}</span>}
                    <span>{entry.proposition}</span>
                  </li>
                ))}
              </ul>
            )}
          </section>
          <section className="inspector-section">
            <h4>
              Cited by<span className="count">{full.citing.length}</span>
            </h4>
            <CaseLines lines={full.citing} context={context} />
          </section>
          <section className="inspector-section">
            <h4>
              Cites<span className="count">{full.cites.length}</span>
            </h4>
            <CaseLines lines={full.cites} context={context} />
          </section>
          <section className="inspector-section">
            <h4>Folders</h4>
            {full.saved.length === 0 ? (
              <p className="au-muted">Not saved</p>
            ) : (
              <ul className="au-lines">
                {full.saved.map((entry) => (
                  <li key={entry.itemId}>
                    <button type="button" className="au-link" onClick={() => context.openItem('folder', entry.folderId, entry.folderName)}>
                      {entry.folderName}
                    </button>
                    <span className="au-muted">{entry.kind === 'PASSAGE' ? `Passage · ${entry.page ?? '—'}` : 'Case'}</span>
                  </li>
                ))}
              </ul>
            )}
          </section>
          <p className="au-muted au-asof">Data as of {formatDate(full.dataAsOf)}</p>
        </>
      )}
    </InspectorPanel>
  );
}
