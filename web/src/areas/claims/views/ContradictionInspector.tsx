// The inspector beside the Contradictions list: the two statements with their sources, counsel's
// decision and its buttons, and the facts and people the contradiction concerns.
import { useQuery } from '@tanstack/react-query';
import { Split } from 'lucide-react';
import type { ReactNode } from 'react';

import { NONE } from '../../../shared/format/format';
import { Inspector } from '../../../shared/inspector';
import type { AreaContext } from '../../../shared/viewContext/context';
import { readOf } from '../../../shared/readFailed';
import { CONTRADICTION_STATUSES, SEVERITIES } from '../../../service/contract/labels';
import { decideContradiction } from '../actions';
import { contradictionQuery, type ContradictionDetailView, type ContradictionView } from '../data';
import { canResolve, Sources } from './issueParts';
import { foundText, resolvedLine } from './issueText';
import { LabelPill, LinkText, Muted } from './parts';

export function ContradictionInspector({
  context,
  row,
  onDecide,
}: {
  context: AreaContext;
  row: ContradictionView;
  onDecide: (full: ContradictionDetailView) => void;
}) {
  const detail = useQuery(contradictionQuery(context.matterId, row.id));
  const full = detail.data;
  const actions: ReactNode =
    full && canResolve(context) ? (
      <div className="cl-actions" style={{ justifyContent: 'flex-start' }}>
        <button type="button" className="btn" onClick={() => onDecide(full)}>
          {full.status === 'OPEN' ? 'Decide' : 'Change'}
        </button>
        {full.status !== 'OPEN' && (
          <button type="button" className="btn" onClick={() => void decideContradiction(context.matterId, full, 'OPEN', null)}>
            Reopen
          </button>
        )}
      </div>
    ) : null;
  return (
    <Inspector
      read={readOf(detail)}
      icon={Split}
      title={row.code}
      subtitle={row.people.map((person) => person.name).join(', ') || null}
      fields={[
        { label: 'Status', value: <LabelPill value={CONTRADICTION_STATUSES[row.status]} /> },
        { label: 'Severity', value: <LabelPill value={SEVERITIES[row.severity]} /> },
        { label: 'Found', value: full ? foundText(full) : null },
        { label: 'Decided', value: full ? resolvedLine(full) : null },
        { label: 'Note', value: full?.attorneyNote ?? null },
      ]}
      sections={[
        ...(actions ? [{ title: 'Actions', content: actions }] : []),
        {
          title: 'Statement A',
          content: (
            <>
              <p className="cl-quote">{row.statementA}</p>
              {full && <Sources context={context} sources={full.sourcesA} />}
            </>
          ),
        },
        {
          title: 'Statement B',
          content: (
            <>
              <p className="cl-quote">{row.statementB}</p>
              {full && <Sources context={context} sources={full.sourcesB} />}
            </>
          ),
        },
        {
          title: 'Facts',
          content:
            full && full.facts.length > 0 ? (
              <ul className="cl-list">
                {full.facts.map((fact) => (
                  <li key={fact.id}>
                    <LinkText onOpen={() => context.openItem('fact', fact.id, `Fact ${fact.number}`)}>
                      Fact {fact.number}
                    </LinkText>
                  </li>
                ))}
              </ul>
            ) : (
              <Muted>{NONE}</Muted>
            ),
        },
        {
          title: 'People',
          content:
            row.people.length > 0 ? (
              <ul className="cl-list">
                {row.people.map((person) => (
                  <li key={person.id}>
                    <LinkText onOpen={() => context.openItem('witness', person.id, person.name)}>
                      {person.name}
                    </LinkText>
                  </li>
                ))}
              </ul>
            ) : (
              <Muted>{NONE}</Muted>
            ),
        },
      ]}
    />
  );
}
