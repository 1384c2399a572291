// The inspector beside the Issues list: the issue's lines, its Resolve or Reopen button, its
// note, what it concerns and its resolution.
import { useQuery } from '@tanstack/react-query';
import { TriangleAlert } from 'lucide-react';

import { formatDate, NONE } from '../../../shared/format/format';
import { Inspector } from '../../../shared/inspector';
import type { AreaContext } from '../../../shared/viewContext/context';
import { readOf } from '../../../shared/readFailed';
import { ISSUE_KINDS, SEVERITIES, WORK_STATUSES } from '../../../service/contract/labels';
import { setIssueStatus } from '../actions';
import { issueQuery, type IssueView } from '../data';
import { canResolve, Concerning, ResolveButtons } from './issueParts';
import { resolvedLine } from './issueText';
import { LabelPill, Muted } from './parts';

export function IssueInspector({ context, issue, onResolve }: { context: AreaContext; issue: IssueView; onResolve: () => void }) {
  const detail = useQuery(issueQuery(context.matterId, issue.id));
  const full = detail.data;
  const reopen = () =>
    void setIssueStatus(context.matterId, [{ ...issue, resolution: full?.resolution ?? null }], 'OPEN', null);
  return (
    <Inspector
      read={readOf(detail)}
      icon={TriangleAlert}
      title={issue.title}
      subtitle={issue.code ? `${issue.code} · ${ISSUE_KINDS[issue.kind]}` : ISSUE_KINDS[issue.kind]}
      fields={[
        { label: 'Severity', value: <LabelPill value={SEVERITIES[issue.severity]} /> },
        { label: 'Status', value: <LabelPill value={WORK_STATUSES[issue.status]} /> },
        { label: 'Raised by', value: issue.raisedBy },
        { label: 'Raised', value: formatDate(issue.createdAt) },
        { label: 'Resolved', value: resolvedLine(full) },
      ]}
      sections={[
        ...(canResolve(context)
          ? [{ title: 'Actions', content: <ResolveButtons issue={issue} onResolve={onResolve} onReopen={reopen} /> }]
          : []),
        { title: 'Note', content: full?.note ? <p className="cl-statement">{full.note}</p> : <Muted>{NONE}</Muted> },
        { title: 'Concerning', content: <Concerning context={context} issue={issue} /> },
        { title: 'Resolution', content: full?.resolution ? <p className="cl-statement">{full.resolution}</p> : <Muted>{NONE}</Muted> },
      ]}
    />
  );
}
