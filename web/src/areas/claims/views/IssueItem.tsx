// An issue's own view: its pills, its note, what it concerns and its record, with Resolve or Reopen.
import { useQuery } from '@tanstack/react-query';
import { useState } from 'react';

import { formatDate, NONE } from '../../../shared/format/format';
import { canEditIn, ItemState, OpenInWindowButton } from '../../../shared/itemView';
import { readOf } from '../../../shared/readFailed';
import type { AreaContext, ItemViewProps } from '../../../shared/viewContext/context';
import { ISSUE_KINDS, SEVERITIES, WORK_STATUSES } from '../../../service/contract/labels';
import { setIssueStatus } from '../actions';
import { issueQuery, type IssueDetailView } from '../data';
import { ResolveForm } from './IssueForms';
import { canResolve, Concerning, ResolveButtons } from './issueParts';
import { issueLongTitle, resolutionText, resolvedLine } from './issueText';
import { LabelPill, Muted, Panel, Pill } from './parts';

export function IssueItem({ context, itemId, mode }: ItemViewProps) {
  const detail = useQuery(issueQuery(context.matterId, itemId));
  return (
    <ItemState thing="issue" read={readOf(detail)} ready={detail.data !== undefined}>
      {() => <IssueBody context={context} issue={detail.data!} mode={mode} />}
    </ItemState>
  );
}

function IssueBody({ context, issue, mode }: { context: AreaContext; issue: IssueDetailView; mode: ItemViewProps['mode'] }) {
  const [resolving, setResolving] = useState(false);
  const compact = !canEditIn(mode);
  return (
    <div className="cl-item">
      <header className="cl-item-head">
        <div className="titles">
          <h1 className="selectable">{issue.title}</h1>
          <div className="cl-pills">
            {issue.code && <Pill>{issue.code}</Pill>}
            <LabelPill value={SEVERITIES[issue.severity]} />
            <LabelPill value={WORK_STATUSES[issue.status]} />
            <Pill>{ISSUE_KINDS[issue.kind]}</Pill>
          </div>
        </div>
        <div className="cl-actions">
          <OpenInWindowButton mode={mode} onOpen={() => context.openWindow('issue', issue.id, issueLongTitle(issue))} />
          {!compact && canResolve(context) && (
            <ResolveButtons
              issue={issue}
              onResolve={() => setResolving(true)}
              onReopen={() => void setIssueStatus(context.matterId, [issue], 'OPEN', null)}
            />
          )}
        </div>
      </header>
      <div className="cl-item-body">
        <div className="cl-panels">
          <Panel title="Note">{issue.note ? <p className="cl-statement">{issue.note}</p> : <Muted>{NONE}</Muted>}</Panel>
          <Panel title="Concerning">
            <Concerning context={context} issue={issue} />
          </Panel>
          <Panel title="Record">
            <dl className="cl-dl">
              <dt>Raised by</dt>
              <dd>{issue.raisedBy}</dd>
              <dt>Raised</dt>
              <dd>{formatDate(issue.createdAt)}</dd>
              <dt>Resolved</dt>
              <dd>{resolvedLine(issue) ?? NONE}</dd>
              <dt>Resolution</dt>
              <dd>{resolutionText(issue)}</dd>
            </dl>
          </Panel>
        </div>
      </div>
      {resolving && <ResolveForm matterId={context.matterId} issues={[issue]} onClose={() => setResolving(false)} />}
    </div>
  );
}
