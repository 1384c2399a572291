// The Issues area's list, with its inspector and the sheets that add and resolve issues.
import { useQuery } from '@tanstack/react-query';
import { useState } from 'react';

import { copyText } from '../../../shared/clipboard';
import type { MenuEntry } from '../../../shared/grid';
import { ListView, useListView } from '../../../shared/listView';
import { readOf } from '../../../shared/readFailed';
import type { AreaListProps } from '../../../shared/viewContext/context';
import { rowKey } from '../../../shared/rowKey';
import { ISSUE_KINDS, SEVERITIES, WORK_STATUSES } from '../../../service/contract/labels';
import { setIssueStatus, type IssueRef } from '../actions';
import { ISSUE_COLUMNS } from '../columns';
import { issueName, issuesQuery, type IssueView } from '../data';
import { AddIssueForm, ResolveForm } from './IssueForms';
import { IssueInspector } from './IssueInspector';
import { canResolve } from './issueParts';
import { isOpen, issueLongTitle } from './issueText';

export function IssuesList({ context }: AreaListProps) {
  const { matterId } = context;
  const issues = useQuery(issuesQuery(matterId));
  const view = useListView(issues.data?.items ?? NO_ISSUES, issueFilterFields, context.inspector);
  const [adding, setAdding] = useState(false);
  const [resolving, setResolving] = useState<IssueRef[] | null>(null);

  const menu = (chosen: IssueView[]): MenuEntry[] => {
    const entries: MenuEntry[] = [];
    if (canResolve(context)) {
      const open = chosen.filter(isOpen);
      const closed = chosen.filter((issue) => !isOpen(issue));
      if (open.length > 0) entries.push({ label: open.length === 1 ? 'Resolve…' : `Resolve ${open.length}…`, run: () => setResolving(open) });
      if (closed.length > 0) {
        entries.push({
          label: closed.length === 1 ? 'Reopen' : `Reopen ${closed.length}`,
          run: () => void setIssueStatus(matterId, closed, 'OPEN', null),
        });
      }
      if (entries.length > 0) entries.push('separator');
    }
    entries.push({
      label: chosen.length === 1 ? 'Copy Issue' : `Copy ${chosen.length} Issues`,
      run: () => void copyText(chosen.map(issueLongTitle).join('\n')),
    });
    return entries;
  };

  return (
    <ListView
      host={context}
      view={view}
      read={readOf(issues)}
      title="Issues"
      total={issues.data?.total}
      buttons={
        context.can('gap.edit') && !context.readOnly && (
          <button type="button" className="btn" onClick={() => setAdding(true)}>
            Add issue
          </button>
        )
      }
      grid={{
        label: 'Issues',
        rowId: rowKey,
        columns: ISSUE_COLUMNS,
        defaultSort: { key: 'severity', direction: 'asc' },
        empty: 'No open issues',
        menuItems: menu,
        noun: ['issue', 'issues'],
        minWidth: 860,
      }}
      open={(row) => ({ kind: 'issue', id: row.id, title: issueName(row), longTitle: issueLongTitle(row) })}
      inspector={(issue) => <IssueInspector context={context} issue={issue} onResolve={() => setResolving([issue])} />}
    >
      {adding && <AddIssueForm matterId={matterId} onClose={() => setAdding(false)} />}
      {resolving && <ResolveForm matterId={matterId} issues={resolving} onClose={() => setResolving(null)} />}
    </ListView>
  );
}

const NO_ISSUES: IssueView[] = [];

function issueFilterFields(row: IssueView) {
  return [row.code, row.title, ISSUE_KINDS[row.kind], row.entityLabel, SEVERITIES[row.severity].label, WORK_STATUSES[row.status].label, row.raisedBy];
}
