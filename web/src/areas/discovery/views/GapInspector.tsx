// The inspector beside the Gaps list: the gap's standing, its status to set, what it says and
// what it is linked to.
import { FileSearch } from 'lucide-react';
import type { ReactNode } from 'react';

import type { WorkStatus } from '../../../service/contract';
import { formatDate, NONE } from '../../../shared/format/format';
import { setGapStatus } from '../../../shared/gapStatus';
import { Inspector } from '../../../shared/inspector';
import type { AreaContext } from '../../../shared/viewContext/context';
import { GAP_KINDS, GAP_STATUSES, SEVERITIES, WORK_STATUS_ORDER as GAP_STATUS_ORDER } from '../../../service/contract/labels';
import type { GapView } from '../data';
import { canDo, Choice, LabelPill, LinkText, Muted, Pill, Text } from './parts';

function Linked({ context, gap }: { context: AreaContext; gap: GapView }) {
  const links: Array<{ kind: string; content: ReactNode }> = [];
  if (gap.count) {
    const count = gap.count;
    links.push({ kind: 'Count', content: <LinkText onOpen={() => context.openItem('count', count.id, count.label)}>{count.label}</LinkText> });
  }
  if (gap.element) {
    const element = gap.element;
    const number = element.countNumber;
    links.push({
      kind: 'Element',
      content: (
        <LinkText onOpen={number === null ? null : () => context.openItem('count', String(number), `Count ${number}`)}>{element.label}</LinkText>
      ),
    });
  }
  if (gap.fact) {
    const fact = gap.fact;
    links.push({ kind: 'Fact', content: <LinkText onOpen={() => context.openItem('fact', fact.id, fact.label)}>{fact.label}</LinkText> });
  }
  if (gap.person) {
    const person = gap.person;
    links.push({ kind: 'Witness', content: <LinkText onOpen={() => context.openItem('witness', person.id, person.label)}>{person.label}</LinkText> });
  }
  if (gap.paragraph) {
    const paragraph = gap.paragraph;
    const title = paragraph.label.split(' ¶')[0]!;
    links.push({
      kind: 'Pleading',
      content: <LinkText onOpen={() => context.openItem('pleading', paragraph.pleadingId, title)}>{paragraph.label}</LinkText>,
    });
  }
  if (gap.evidence.length > 0) {
    links.push({
      kind: 'Evidence',
      content: (
        <span className="dv-row">
          {gap.evidence.map((code) => (
            <LinkText key={code} onOpen={() => context.openItem('evidence', code.toLowerCase(), code)}>
              {code}
            </LinkText>
          ))}
        </span>
      ),
    });
  }
  if (links.length === 0) return <Muted>Not linked</Muted>;
  return (
    <ul className="dv-links">
      {links.map((link) => (
        <li key={link.kind}>
          <span className="kind">{link.kind}</span>
          {link.content}
        </li>
      ))}
    </ul>
  );
}

const STATUS_OPTIONS = GAP_STATUS_ORDER.map((value) => ({ value, label: GAP_STATUSES[value].label }));

export function GapInspector({ context, gap, onEdit }: { context: AreaContext; gap: GapView; onEdit: () => void }) {
  const editable = canDo(context, 'gap.edit');
  const links = [gap.count, gap.element, gap.fact, gap.person, gap.paragraph].filter(Boolean).length + gap.evidence.length;
  return (
    <Inspector
      icon={FileSearch}
      title={gap.title}
      subtitle={GAP_KINDS[gap.kind]}
      fields={[
        { label: 'Severity', value: <LabelPill value={SEVERITIES[gap.severity]} /> },
        ...(editable ? [] : [{ label: 'Status', value: <LabelPill value={GAP_STATUSES[gap.status]} /> }]),
        { label: 'Source', value: gap.aiGenerated ? <Pill tone="violet">AI suggestion</Pill> : 'Counsel' },
        { label: 'Assignee', value: gap.assignee ?? NONE },
        { label: 'Opened', value: formatDate(gap.createdAt) },
      ]}
      sections={[
        ...(editable
          ? [
              {
                title: 'Status',
                content: (
                  <div className="dv-row">
                    <Choice<WorkStatus>
                      label="Status"
                      options={STATUS_OPTIONS}
                      value={gap.status}
                      onChoose={(status) => void setGapStatus(context.matterId, [gap], status)}
                    />
                    <button type="button" className="btn" onClick={onEdit}>
                      Edit
                    </button>
                  </div>
                ),
              },
            ]
          : []),
        { title: 'Description', content: <Text>{gap.description}</Text> },
        { title: 'Next step', content: gap.suggestedAction ? <Text>{gap.suggestedAction}</Text> : <Muted>{NONE}</Muted> },
        { title: 'Linked to', count: links, content: <Linked context={context} gap={gap} /> },
      ]}
    />
  );
}

