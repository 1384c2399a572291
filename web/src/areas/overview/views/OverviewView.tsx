// The case overview: where the case stands at a glance.
import { useQuery } from '@tanstack/react-query';
import { useEffect, useRef, useState, type ReactNode } from 'react';

import type { AreaListProps } from '../../../shared/viewContext/context';
import type { MatterDetail } from '../../../service/contract';
import { queries } from '../../../service/queryKeys';
import { readInAllowedStore, requestReadIn } from '../../../shared/caseWindow/readIn';
import { formatDate, formatMoney, formatNumber, roleLabel } from '../../../shared/format/format';
import { ReadFailed, readOf } from '../../../shared/readFailed';
import { useStore } from '../../../shared/valueStore';
import { dashboardQuery, type DashboardView } from '../data';
import { Ring } from './figures';
import { ActivityPanel, CountsPanel, DeadlinesPanel, DraftingPanel, GapsPanel, StandsPanel, TasksPanel, WaitingPanel } from './panels';
import './overview.css';

import { DAY_MS } from '../../../shared/time';
const FLASH_MS = 1_200;

export const PARTIAL_TIP =
  "The server doesn't serve the case dashboard yet. Built from the other reads; some figures are missing.";

function Cell({ label, tip, onOpen, children }: { label: string; tip?: string; onOpen: () => void; children: ReactNode }) {
  return (
    <button type="button" className="ov-cell" title={tip} onClick={onOpen}>
      <span className="ov-cell-label">{label}</span>
      {children}
    </button>
  );
}

function Figure({ value, tone, sub, subTone }: { value: string; tone?: string; sub?: ReactNode; subTone?: string }) {
  return (
    <>
      <span className={tone ? `ov-figure ov-${tone}` : 'ov-figure'} title={value}>
        {value}
      </span>
      {sub !== undefined && <span className={subTone ? `ov-sub ov-${subTone}` : 'ov-sub'}>{sub}</span>}
    </>
  );
}

function Header({ matter, data, readInAllowed }: { matter: MatterDetail; data: DashboardView; readInAllowed: boolean }) {
  const filedDays = matter.filedAt ? Math.floor((Date.now() - Date.parse(matter.filedAt)) / DAY_MS) : null;
  const facts: Array<[string, string | null]> = [
    ['Client', data.client],
    ['Court', matter.court],
    ['Case no.', matter.caseNumber],
    ['Judge', matter.judge],
    ['Filed', matter.filedAt ? `${formatDate(matter.filedAt)} · day ${filedDays}` : null],
    ['Jury', data.juryDemand === null ? null : data.juryDemand ? 'Demanded' : 'Not demanded'],
    ['Lead', data.lead],
  ];
  return (
    <header className="ov-header">
      <div className="ov-header-main">
        <h1>{matter.name}</h1>
        {matter.caption && <p className="ov-caption">{matter.caption}</p>}
        <dl className="ov-facts">
          {facts
            .filter((fact): fact is [string, string] => fact[1] !== null && fact[1] !== '')
            .map(([label, value]) => (
              <div key={label}>
                <dt>{label}</dt>
                <dd>{value}</dd>
              </div>
            ))}
        </dl>
      </div>
      <div className="ov-header-side">
        <span className="ov-muted">{roleLabel(matter.role)}</span>
        {matter.closedAt && <span className="pill slate">Closed {formatDate(matter.closedAt)}</span>}
        {data.partial && (
          <span className="pill amber" title={PARTIAL_TIP}>
            Partial
          </span>
        )}
        {readInAllowed && data.evidence === 0 && (
          <button type="button" className="btn" onClick={() => requestReadIn('choose')}>
            Read In a Pleading
          </button>
        )}
      </div>
    </header>
  );
}

function Strip({ data, context, onDeadlines, onTasks }: { data: DashboardView; context: AreaListProps['context']; onDeadlines: () => void; onTasks: () => void }) {
  const { readiness, gaps, deadlines, tasks, waiting, money } = data;
  const highPlus = gaps ? (gaps.bySeverity.CRITICAL ?? 0) + (gaps.bySeverity.HIGH ?? 0) : 0;
  const soon = deadlines.overdue + deadlines.thisWeek;
  return (
    <div className="ov-strip">
      {readiness && (
        <>
          <Cell
            label="Record completeness"
            tip="How much of the work is done, across the categories below. Not a measure of how strong the case is."
            onOpen={() => context.openArea('counts')}
          >
            <Ring ratio={readiness.ratio} band={readiness.band} />
          </Cell>
          <Cell label="Elements" tip="Elements counsel has recorded as supported, of all pleaded." onOpen={() => context.openArea('counts')}>
            <Figure
              value={`${readiness.elements.supported}/${readiness.elements.total}`}
              sub={readiness.elements.contradicted > 0 ? `${readiness.elements.contradicted} contradicted` : 'supported'}
              subTone={readiness.elements.contradicted > 0 ? 'red' : undefined}
            />
          </Cell>
          <Cell
            label="Facts"
            tip="Facts with documents: facts linked to at least one supporting or corroborating document. Allegations don't count."
            onOpen={() => context.openArea('facts')}
          >
            <Figure
              value={`${readiness.facts.supported}/${readiness.facts.total}`}
              sub={`${readiness.facts.total - readiness.facts.supported} without`}
            />
          </Cell>
        </>
      )}
      {gaps && (
        <Cell label="Gaps" onOpen={() => context.openArea('gaps')}>
          <Figure value={formatNumber(gaps.open)} tone={highPlus > 0 ? 'red' : undefined} sub={`${highPlus} high+`} />
        </Cell>
      )}
      <Cell label="Deadlines" onOpen={onDeadlines}>
        <Figure
          value={formatNumber(soon > 0 ? soon : deadlines.open)}
          tone={deadlines.overdue > 0 ? 'red' : undefined}
          sub={
            data.partial
              ? `${deadlines.open} open`
              : deadlines.overdue > 0
                ? `${deadlines.overdue} overdue`
                : `${deadlines.thisWeek} this week`
          }
        />
      </Cell>
      <Cell label="Tasks" onOpen={onTasks}>
        <Figure value={formatNumber(tasks.open)} sub={data.partial ? undefined : `${tasks.done} done`} />
      </Cell>
      <Cell
        label="For counsel"
        tip="Flags, privilege calls, unconfirmed testimony drafts and AI suggestions."
        onOpen={() => context.openArea(context.can('ai.query') ? 'review' : 'issues')}
      >
        <Figure value={formatNumber(waiting.total)} tone={waiting.total > 0 ? 'amber' : undefined} sub={`${waiting.suggestions} AI review`} />
      </Cell>
      {money && (
        <Cell
          label="Damages"
          tip="Sum of the recorded items. Documented: items with evidence and a visible calculation."
          onOpen={() => context.openArea('damages')}
        >
          <Figure
            value={formatMoney(money.claimed, money.currency, 0)}
            sub={`${formatMoney(money.documented, money.currency, 0)} documented`}
          />
        </Cell>
      )}
    </div>
  );
}

export function OverviewView({ context }: AreaListProps) {
  const matterRead = useQuery(queries.matter(context.matterId));
  const matter = matterRead.data;
  const dashboard = useQuery(dashboardQuery(matter, context.can));
  const read = readOf(matterRead, dashboard);
  const readInAllowed = useStore(readInAllowedStore);
  const page = useRef<HTMLDivElement>(null);
  const [flash, setFlash] = useState<'deadlines' | 'tasks' | null>(null);

  useEffect(() => {
    if (!flash) return;
    const timer = setTimeout(() => setFlash(null), FLASH_MS);
    return () => clearTimeout(timer);
  }, [flash]);

  const scrollTo = (panel: 'deadlines' | 'tasks') => {
    page.current?.querySelector(`#ov-${panel}`)?.scrollIntoView?.({ block: 'nearest', behavior: 'smooth' });
    setFlash(panel);
  };

  const data = dashboard.data;
  if (!matter || !data) {
    return read.failed ? <ReadFailed error={read.error} onRetry={read.retry} /> : <div className="view-state">Loading…</div>;
  }
  const showCounts = data.counts !== null && (!data.partial || (data.practiceArea === 'LITIGATION' && data.counts.length > 0));
  return (
    <div ref={page} className="ov selectable">
      <Header matter={matter} data={data} readInAllowed={readInAllowed} />
      <Strip data={data} context={context} onDeadlines={() => scrollTo('deadlines')} onTasks={() => scrollTo('tasks')} />
      <div className="ov-columns">
        <div className="ov-column">
          {showCounts && <CountsPanel data={data} context={context} />}
          <StandsPanel data={data} context={context} />
          <ActivityPanel data={data} context={context} />
        </div>
        <div className="ov-column narrow">
          <DeadlinesPanel data={data} context={context} flash={flash === 'deadlines'} />
          <TasksPanel data={data} context={context} flash={flash === 'tasks'} />
          <GapsPanel data={data} context={context} />
          <WaitingPanel data={data} context={context} />
          <DraftingPanel data={data} context={context} />
        </div>
      </div>
    </div>
  );
}
