// The inspectors of a count and of an element, the element's with its inline assessment.
import { useQuery } from '@tanstack/react-query';
import { PanelRight, Scale } from 'lucide-react';
import { useState } from 'react';

import type { AreaContext } from '../../../shared/viewContext/context';
import { countOf, formatDate, NONE, romanNumeral } from '../../../shared/format/format';
import { Inspector } from '../../../shared/inspector';
import { readOf } from '../../../shared/readFailed';
import { setElementStatus } from '../actions';
import { countQuery, type CountDetailView, type CountView, type ElementDetailView, type ElementView } from '../data';
import { AssessForm } from './CountForms';
import { LabelPill, LinkText, Meter, Muted, Pill } from './parts';
import type { KnowledgeBasis } from '../../../service/contract';
import { ASSESSMENT_ORDER, ASSESSMENTS, BASES, SEVERITIES, sourceLabel } from '../../../service/contract/labels';
import { askAboutCount, canAsk, canAssess, canEditCount } from './countParts';

export function CountInspector({ context, count, onEdit }: { context: AreaContext; count: CountView; onEdit: () => void }) {
  const detail = useQuery(countQuery(context.matterId, count.number));
  const roman = romanNumeral(count.number);
  return (
    <Inspector
        read={readOf(detail)}
        icon={Scale}
        title={count.title}
        subtitle={count.paragraphs ? `Count ${roman} · ${count.paragraphs}` : `Count ${roman}`}
        fields={[
          { label: 'Assessment', value: <LabelPill value={count.assessment ? ASSESSMENTS[count.assessment] : null} /> },
          { label: 'Asserted by', value: count.assertedBy.join('; ') || NONE },
          { label: 'Against', value: count.assertedAgainst.join('; ') || NONE },
          { label: 'Supported', value: `${count.elementsSupported} of ${countOf(count.elementCount, 'element')}` },
          { label: 'Allegations', value: String(count.allegationCount) },
          { label: 'Facts', value: String(count.factCount) },
          { label: 'Evidence', value: String(count.evidenceCount) },
          { label: 'Witnesses', value: String(count.witnessCount) },
          { label: 'Open gaps', value: String(count.openGaps) },
        ]}
        sections={[
          {
            title: 'Actions',
            content: (
              <div className="cl-actions" style={{ justifyContent: 'flex-start' }}>
                {canAsk(context) && (
                  <button type="button" className="btn" onClick={() => askAboutCount(context, count)}>
                    Ask AI
                  </button>
                )}
                {canEditCount(context) && (
                  <button type="button" className="btn" onClick={onEdit}>
                    Edit
                  </button>
                )}
              </div>
            ),
          },
          {
            title: 'Elements',
            count: detail.data?.elements.length,
            content: (
              <ul className="cl-list">
                {(detail.data?.elements ?? []).map((element) => (
                  <li key={element.id}>
                    <span className="grow">
                      {element.ordinal}. {element.title}
                    </span>
                    <Meter level={element.supportLevel} tone={ASSESSMENTS[element.status].tone} />
                  </li>
                ))}
              </ul>
            ),
          },
        ]}
      />
  );
}

export function ElementInspectorFor({ context, element }: { context: AreaContext; element: ElementView }) {
  const detail = useQuery(countQuery(context.matterId, element.countNumber));
  const read = readOf(detail);
  const full = detail.data?.elements.find((candidate) => candidate.id === element.id);
  if (read.failed) {
    return <Inspector read={read} icon={PanelRight} title={element.title} subtitle={`Count ${romanNumeral(element.countNumber)} · Element ${element.ordinal}`} />;
  }
  if (!detail.data || !full) return null;
  return <ElementInspector context={context} count={detail.data} element={full} openOnly={false} />;
}

function InlineAssessment({ context, element }: { context: AreaContext; element: ElementDetailView }) {
  return (
    <div className="cl-inline-choice" role="group" aria-label="Assessment">
      {ASSESSMENT_ORDER.map((status) => (
        <button
          key={status}
          type="button"
          aria-pressed={element.status === status}
          onClick={() => {
            if (element.status !== status) void setElementStatus(context.matterId, element, status);
          }}
        >
          {ASSESSMENTS[status].label}
        </button>
      ))}
    </div>
  );
}

export function ElementInspector({
  context,
  count,
  element,
  openOnly,
}: {
  context: AreaContext;
  count: CountDetailView;
  element: ElementDetailView;
  openOnly: boolean;
}) {
  const [assessing, setAssessing] = useState(false);
  const gaps = count.gaps.filter(
    (gap) => gap.elementId === element.id && (!openOnly || gap.status === 'OPEN' || gap.status === 'IN_PROGRESS'),
  );
  const witnesses = new Map<string, { id: string; name: string; basis: KnowledgeBasis }>();
  for (const fact of count.facts) {
    if (!fact.elementIds.includes(element.id)) continue;
    for (const person of fact.witnesses) if (!witnesses.has(person.id)) witnesses.set(person.id, person);
  }
  const hasAi = Boolean(element.aiAnalysis || element.aiSuggestedStatus);
  const editable = canAssess(context);
  return (
    <>
      <Inspector
        icon={PanelRight}
        title={element.title}
        subtitle={`Count ${romanNumeral(element.countNumber)} · Element ${element.ordinal}`}
        fields={[
          { label: 'Must show', value: element.statement },
          {
            label: 'Assessment',
            value: editable ? <InlineAssessment context={context} element={element} /> : <LabelPill value={ASSESSMENTS[element.status]} />,
          },
          { label: 'Support', value: <Meter level={element.supportLevel} tone={ASSESSMENTS[element.status].tone} /> },
          { label: 'Source', value: sourceLabel(element.source) },
          {
            label: 'Confirmed',
            value: element.confirmedBy ? (
              `${element.confirmedBy} · ${formatDate(element.confirmedAt)}`
            ) : (
              <span className="cl-amber">Not confirmed</span>
            ),
          },
          { label: 'Allegations', value: String(element.allegationCount) },
          { label: 'Facts', value: String(element.factCount) },
          { label: 'Evidence', value: String(element.evidenceCount) },
        ]}
        sections={[
          ...(editable
            ? [
                {
                  title: 'Actions',
                  content: (
                    <button type="button" className="btn" onClick={() => setAssessing(true)}>
                      Assess
                    </button>
                  ),
                },
              ]
            : []),
          {
            title: 'Attorney assessment',
            content: element.attorneyAssessment ? (
              <>
                <p className="cl-statement">{element.attorneyAssessment}</p>
                <Muted>
                  {element.assessedBy ?? NONE} · {formatDate(element.assessedAt)}
                </Muted>
              </>
            ) : (
              <Muted>Not assessed</Muted>
            ),
          },
          {
            title: 'Gaps',
            content:
              gaps.length === 0 ? (
                <Muted>None open</Muted>
              ) : (
                <ul className="cl-list">
                  {gaps.map((gap) => (
                    <li key={gap.id}>
                      <span className="grow">{gap.title}</span>
                      <LabelPill value={SEVERITIES[gap.severity]} />
                    </li>
                  ))}
                </ul>
              ),
          },
          ...(hasAi
            ? [
                {
                  title: 'AI suggestion',
                  content: (
                    <>
                      <div className="cl-pills">
                        <Pill tone="violet">Needs review</Pill>
                        <span>{element.aiSuggestedStatus ? `Suggests: ${ASSESSMENTS[element.aiSuggestedStatus].label}` : 'Analysis'}</span>
                      </div>
                      {element.aiAnalysis && <p className="cl-statement">{element.aiAnalysis}</p>}
                    </>
                  ),
                },
              ]
            : []),
          {
            title: 'Witnesses',
            content:
              witnesses.size === 0 ? (
                <Muted>None linked</Muted>
              ) : (
                <ul className="cl-list">
                  {[...witnesses.values()].map((person) => (
                    <li key={person.id}>
                      <LinkText onOpen={() => context.openItem('witness', person.id, person.name)}>
                        {person.name}
                      </LinkText>
                      <span className="cl-muted">{BASES[person.basis]}</span>
                    </li>
                  ))}
                </ul>
              ),
          },
        ]}
      />
      {assessing && <AssessForm matterId={context.matterId} element={element} title={element.title} onClose={() => setAssessing(false)} />}
    </>
  );
}
