// The Issues and Contradictions areas: lists, inspectors and item views.
import { useQuery } from '@tanstack/react-query';
import { Split, TriangleAlert } from 'lucide-react';
import { useState, type ReactNode } from 'react';

import type { ContradictionStatus } from '../../../service/contract';
import { queryClient } from '../../../service/queryClient';
import type { AreaContext, ItemViewProps, ListViewProps } from '../../../shared/viewContext/context';
import { copyText } from '../../../shared/clipboard';
import { formatDate, NONE } from '../../../shared/format/format';
import type { MenuEntry } from '../../../shared/grid';
import { Inspector } from '../../../shared/inspector';
import { ListView, useListView } from '../../../shared/listView';
import { canEditIn, ItemState, OpenInWindowButton } from '../../../shared/itemView';
import { decideContradiction, setIssueStatus, type IssueRef } from '../actions';
import { CONTRADICTION_COLUMNS, ISSUE_COLUMNS } from '../columns';
import {
  concernTarget,
  CONTRADICTION_STATUSES,
  contradictionQuery,
  contradictionsQuery,
  ISSUE_KINDS,
  issueName,
  issueQuery,
  issuesQuery,
  SEVERITIES,
  sourceTarget,
  WORK_STATUSES,
  type ContradictionDetailView,
  type ContradictionView,
  type IssueDetailView,
  type IssueView,
  type SourceView,
} from '../data';
import { AddIssueForm, DecideForm, ResolveForm } from './forms';
import { LabelPill, LinkText, Muted, openTarget, Panel, Pill, SourceChip, rowKey } from './parts';

const canResolve = (context: AreaContext) => context.can('flag.resolve') && !context.readOnly;
const isOpen = (issue: { status: string }) => issue.status === 'OPEN' || issue.status === 'IN_PROGRESS';

function Concerning({ context, issue }: { context: AreaContext; issue: IssueView }) {
  const target = concernTarget(issue.entityType, issue.entityId);
  const label = issue.entityLabel ?? NONE;
  return <LinkText onOpen={target ? () => openTarget(context, target, label) : null}>{label}</LinkText>;
}

function ResolveButtons({ issue, onResolve, onReopen }: { issue: IssueView; onResolve: () => void; onReopen: () => void }) {
  return isOpen(issue) ? (
    <button type="button" className="btn" onClick={onResolve}>
      Resolve
    </button>
  ) : (
    <button type="button" className="btn" onClick={onReopen}>
      Reopen
    </button>
  );
}

// ——— Issues ———

export function IssuesList({ context }: ListViewProps) {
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
      run: () => void copyText(chosen.map((row) => (row.code ? `${row.code} · ${row.title}` : row.title)).join('\n')),
    });
    return entries;
  };

  return (
    <ListView
      host={context}
      view={view}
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
        loading: issues.isPending,
        empty: 'No open issues',
        menuItems: menu,
        noun: ['issue', 'issues'],
        minWidth: 860,
      }}
      open={(row) => ({ kind: 'issue', id: row.id, title: issueName(row), longTitle: row.code ? `${row.code} · ${row.title}` : row.title })}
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

function resolvedText(issue: IssueDetailView | undefined): string | null {
  if (!issue?.resolvedBy && !issue?.resolvedAt) return null;
  return `${issue.resolvedBy ?? NONE} · ${formatDate(issue.resolvedAt)}`;
}

function IssueInspector({ context, issue, onResolve }: { context: AreaContext; issue: IssueView; onResolve: () => void }) {
  const detail = useQuery(issueQuery(context.matterId, issue.id));
  const full = detail.data;
  const reopen = () =>
    void setIssueStatus(context.matterId, [{ ...issue, resolution: full?.resolution ?? null }], 'OPEN', null);
  return (
    <Inspector
      icon={TriangleAlert}
      title={issue.title}
      subtitle={issue.code ? `${issue.code} · ${ISSUE_KINDS[issue.kind]}` : ISSUE_KINDS[issue.kind]}
      fields={[
        { label: 'Severity', value: <LabelPill value={SEVERITIES[issue.severity]} /> },
        { label: 'Status', value: <LabelPill value={WORK_STATUSES[issue.status]} /> },
        { label: 'Raised by', value: issue.raisedBy },
        { label: 'Raised', value: formatDate(issue.createdAt) },
        { label: 'Resolved', value: resolvedText(full) },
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

export function IssueItem({ context, itemId, mode }: ItemViewProps) {
  const detail = useQuery(issueQuery(context.matterId, itemId));
  return (
    <ItemState thing="issue" loading={detail.isPending} error={detail.error} ready={detail.data !== undefined}>
      {() => <IssueBody context={context} issue={detail.data!} mode={mode} />}
    </ItemState>
  );
}

function IssueBody({ context, issue, mode }: { context: AreaContext; issue: IssueDetailView; mode: ItemViewProps['mode'] }) {
  const [resolving, setResolving] = useState(false);
  const compact = !canEditIn(mode);
  const long = issue.code ? `${issue.code} · ${issue.title}` : issue.title;
  const resolution = issue.resolution ?? (isOpen(issue) ? 'Open' : NONE);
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
          <OpenInWindowButton mode={mode} onOpen={() => context.openWindow('issue', issue.id, long)} />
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
              <dd>{resolvedText(issue) ?? NONE}</dd>
              <dt>Resolution</dt>
              <dd>{resolution}</dd>
            </dl>
          </Panel>
        </div>
      </div>
      {resolving && <ResolveForm matterId={context.matterId} issues={[issue]} onClose={() => setResolving(false)} />}
    </div>
  );
}

// ——— Contradictions ———

function quickTitle(row: ContradictionView): string {
  return `${row.code} · ${row.people[0]?.name ?? 'Contradiction'}`;
}

type Deciding = { contradiction: ContradictionView & { attorneyNote: string | null }; preset?: ContradictionStatus };

function DecideSheet({ context, deciding, onClose }: { context: AreaContext; deciding: Deciding; onClose: () => void }) {
  const detail = useQuery(contradictionQuery(context.matterId, deciding.contradiction.id));
  if (!detail.data) return null;
  return <DecideForm matterId={context.matterId} contradiction={detail.data} preset={deciding.preset} onClose={onClose} />;
}

export function ContradictionsList({ context }: ListViewProps) {
  const list = useQuery(contradictionsQuery(context.matterId));
  const view = useListView(list.data?.items ?? NO_CONTRADICTIONS, contradictionFilterFields, context.inspector);
  const [deciding, setDeciding] = useState<Deciding | null>(null);

  const menu = (chosen: ContradictionView[]): MenuEntry[] => {
    const entries: MenuEntry[] = [];
    const one = chosen.length === 1 ? chosen[0]! : null;
    if (one && canResolve(context)) {
      const decide = (preset: ContradictionStatus) => () => setDeciding({ contradiction: { ...one, attorneyNote: null }, preset });
      entries.push(
        { label: 'Mark Explained…', disabled: one.status === 'EXPLAINED', run: decide('EXPLAINED') },
        { label: 'Mark Confirmed…', disabled: one.status === 'CONFIRMED', run: decide('CONFIRMED') },
        { label: 'Dismiss…', disabled: one.status === 'DISMISSED', run: decide('DISMISSED') },
      );
      if (one.status !== 'OPEN') {
        entries.push({ label: 'Reopen', run: () => void reopenContradiction(context, one) });
      }
      entries.push('separator');
    }
    entries.push({
      label: 'Copy Statements',
      run: () => void copyText(chosen.map((row) => `${row.code}\nA: ${row.statementA}\nB: ${row.statementB}`).join('\n\n')),
    });
    return entries;
  };

  return (
    <ListView
      host={context}
      view={view}
      title="Contradictions"
      total={list.data?.total}
      grid={{
        label: 'Contradictions',
        rowId: rowKey,
        columns: CONTRADICTION_COLUMNS,
        defaultSort: { key: 'code', direction: 'asc' },
        loading: list.isPending,
        empty: 'None recorded',
        menuItems: menu,
        noun: ['contradiction', 'contradictions'],
        minWidth: 860,
      }}
      open={(row) => ({ kind: 'contradiction', id: row.id, title: row.code, longTitle: quickTitle(row) })}
      inspector={(inspected) => (
        <ContradictionInspector
          context={context}
          row={inspected}
          onDecide={(full) => setDeciding({ contradiction: full })}
        />
      )}
    >
      {deciding && <DecideSheet context={context} deciding={deciding} onClose={() => setDeciding(null)} />}
    </ListView>
  );
}

const NO_CONTRADICTIONS: ContradictionView[] = [];

function contradictionFilterFields(row: ContradictionView) {
  return [row.code, row.statementA, row.statementB, CONTRADICTION_STATUSES[row.status].label, ...row.people.map((person) => person.name)];
}

async function reopenContradiction(context: AreaContext, row: { id: string; code: string; status: ContradictionStatus }) {
  // Undo puts the note back, so the former note is read first.
  const detail = await contradictionQueryData(context, row.id);
  return decideContradiction(context.matterId, { ...row, attorneyNote: detail?.attorneyNote ?? null }, 'OPEN', null);
}

async function contradictionQueryData(context: AreaContext, id: string): Promise<ContradictionDetailView | null> {
  try {
    return await queryClient.fetchQuery(contradictionQuery(context.matterId, id));
  } catch {
    return null;
  }
}

function Sources({ context, sources }: { context: AreaContext; sources: readonly SourceView[] }) {
  if (sources.length === 0) return <span className="cl-red">No source</span>;
  return (
    <div>
      {sources.map((source) => (
        <SourceChip key={`${source.kind}-${source.id}`} context={context} source={source} target={sourceTarget(source.kind, source.id)} />
      ))}
    </div>
  );
}

function foundText(row: ContradictionDetailView): string {
  return `${row.foundByAgent ? 'Contradiction agent' : 'Counsel'} · ${formatDate(row.createdAt)}`;
}

function decidedText(row: ContradictionDetailView): string | null {
  if (!row.resolvedBy && !row.resolvedAt) return null;
  return `${row.resolvedBy ?? NONE} · ${formatDate(row.resolvedAt)}`;
}

function ContradictionInspector({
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
      icon={Split}
      title={row.code}
      subtitle={row.people.map((person) => person.name).join(', ') || null}
      fields={[
        { label: 'Status', value: <LabelPill value={CONTRADICTION_STATUSES[row.status]} /> },
        { label: 'Severity', value: <LabelPill value={SEVERITIES[row.severity]} /> },
        { label: 'Found', value: full ? foundText(full) : null },
        { label: 'Decided', value: full ? decidedText(full) : null },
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
                    <button type="button" className="cl-link" onClick={() => context.openItem('fact', fact.id, `Fact ${fact.number}`)}>
                      Fact {fact.number}
                    </button>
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
                    <button type="button" className="cl-link" onClick={() => context.openItem('witness', person.id, person.name)}>
                      {person.name}
                    </button>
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

export function ContradictionItem({ context, itemId, mode }: ItemViewProps) {
  const detail = useQuery(contradictionQuery(context.matterId, itemId));
  return (
    <ItemState thing="contradiction" loading={detail.isPending} error={detail.error} ready={detail.data !== undefined}>
      {() => <ContradictionBody context={context} row={detail.data!} mode={mode} />}
    </ItemState>
  );
}

const DECISIONS: ReadonlyArray<[string, ContradictionStatus]> = [
  ['Mark Explained…', 'EXPLAINED'],
  ['Mark Confirmed…', 'CONFIRMED'],
  ['Dismiss…', 'DISMISSED'],
];

function ContradictionBody({ context, row, mode }: { context: AreaContext; row: ContradictionDetailView; mode: ItemViewProps['mode'] }) {
  const [preset, setPreset] = useState<ContradictionStatus | null>(null);
  const compact = !canEditIn(mode);
  const names = row.people.map((person) => person.name).join(', ');
  const title = names ? `${row.code} · ${names}` : row.code;
  return (
    <div className="cl-item">
      <header className="cl-item-head">
        <div className="titles">
          <h1 className="selectable">{title}</h1>
          <div className="cl-pills">
            <LabelPill value={CONTRADICTION_STATUSES[row.status]} />
            <LabelPill value={SEVERITIES[row.severity]} />
            {row.foundByAgent && <Pill tone="violet">Found by agent</Pill>}
            {row.facts.map((fact) => (
              <button key={fact.id} type="button" className="cl-chip" onClick={() => context.openItem('fact', fact.id, `Fact ${fact.number}`)}>
                Fact {fact.number}
              </button>
            ))}
          </div>
        </div>
        <div className="cl-actions">
          <OpenInWindowButton mode={mode} onOpen={() => context.openWindow('contradiction', row.id, quickTitle(row))} />
        </div>
      </header>
      <div className="cl-item-body">
        <div className="cl-panels">
          <Panel title="Statement A">
            <p className="cl-quote">“{row.statementA}”</p>
            <Sources context={context} sources={row.sourcesA} />
          </Panel>
          <Panel title="Statement B">
            <p className="cl-quote">“{row.statementB}”</p>
            <Sources context={context} sources={row.sourcesB} />
          </Panel>
          <Panel title="Why they conflict">
            <p className="cl-statement">{row.whyConflict}</p>
          </Panel>
          <Panel title="Another reading">
            {row.innocentExplanation ? <p className="cl-statement">{row.innocentExplanation}</p> : <Muted>None offered</Muted>}
          </Panel>
          <Panel title="Counsel">
            {row.status === 'OPEN' ? (
              <Muted>Not decided</Muted>
            ) : (
              <>
                <LabelPill value={CONTRADICTION_STATUSES[row.status]} />
                <Muted>{decidedText(row) ?? NONE}</Muted>
                {row.attorneyNote && <p className="cl-statement">{row.attorneyNote}</p>}
              </>
            )}
            {!compact && canResolve(context) && (
              <div className="cl-actions" style={{ justifyContent: 'flex-start', marginTop: 8 }}>
                {DECISIONS.map(([label, status]) => (
                  <button key={status} type="button" className="btn" disabled={row.status === status} onClick={() => setPreset(status)}>
                    {label}
                  </button>
                ))}
                {row.status !== 'OPEN' && (
                  <button type="button" className="btn" onClick={() => void decideContradiction(context.matterId, row, 'OPEN', null)}>
                    Reopen
                  </button>
                )}
              </div>
            )}
          </Panel>
        </div>
      </div>
      {preset && <DecideForm matterId={context.matterId} contradiction={row} preset={preset} onClose={() => setPreset(null)} />}
    </div>
  );
}
