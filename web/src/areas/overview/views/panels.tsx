// The overview's panels below the strip of figures.
import type { ReactNode } from 'react';

import type { AreaContext } from '../../../shared/viewContext/context';
import { keepLink, type ItemKind } from '../../../shared/viewContext/itemKinds';
import type { CountHealth } from '../../../service/contract';
import { SEVERITIES, SEVERITY_ORDER } from '../../../service/contract/labels';
import { countLabel, formatDate, formatDateTime, formatNumber, formatPercent } from '../../../shared/format/format';
import { readableAction } from '../activity';
import type { DashboardView } from '../data';
import { bandOf } from '../data';
import { Meter, STATUS_ORDER, Sparkline, StatusBar, toneOf } from './figures';

import { DAY_MS } from '../../../shared/time';
const AUDIT: [ItemKind, string, string] = ['audit', 'log', 'Audit Log'];

interface PanelProps {
  data: DashboardView;
  context: AreaContext;
}

function Panel({ title, tip, side, onTitle, id, children }: { title: string; tip?: string; side?: ReactNode; onTitle?: () => void; id?: string; children: ReactNode }) {
  return (
    <section className="ov-panel" id={id}>
      <header className="ov-panel-head">
        {onTitle ? (
          <button type="button" className="ov-panel-title link" title={tip} onClick={onTitle}>
            {title}
          </button>
        ) : (
          <h3 className="ov-panel-title" title={tip}>
            {title}
          </h3>
        )}
        {side && <span className="ov-panel-side">{side}</span>}
      </header>
      {children}
    </section>
  );
}

function Row({ onOpen, children, title }: { onOpen?: () => void; children: ReactNode; title?: string }) {
  return onOpen ? (
    <button type="button" className="ov-row link" title={title} onClick={onOpen}>
      {children}
    </button>
  ) : (
    <div className="ov-row" title={title}>
      {children}
    </div>
  );
}

/** The row's main text: it takes the room the row has and, cut short, shows itself whole as a tooltip. */
function Grow({ text, indent = false }: { text: string; indent?: boolean }) {
  return (
    <span className={indent ? 'ov-grow ov-indent' : 'ov-grow'} title={text}>
      {text}
    </span>
  );
}

function Empty({ children }: { children: ReactNode }) {
  return <div className="ov-empty">{children}</div>;
}

/** A count's element statuses in words ("2 supported, 1 contradicted"), for the bar that draws them. */
function statusWords(statuses: CountHealth['statuses']): string {
  return STATUS_ORDER.flatMap(([status, , label]) => {
    const count = statuses[status] ?? 0;
    return count > 0 ? [`${formatNumber(count)} ${label.toLowerCase()}`] : [];
  }).join(', ');
}

export function CountsPanel({ data, context }: PanelProps) {
  const counts = data.counts ?? [];
  return (
    <Panel
      title="Counts"
      tip="Element status as counsel recorded it. Completeness, not strength."
      side={
        <span className="ov-legend">
          {STATUS_ORDER.slice(0, 4).map(([status, tone, label]) => (
            <span key={status}>
              <span className={`dot ${tone}`} /> {label}
            </span>
          ))}
        </span>
      }
    >
      {counts.length === 0 ? (
        <Empty>No counts</Empty>
      ) : (
        <div className="ov-table" role="table" aria-label="Counts">
          <div className="ov-tr ov-th" role="row">
            {['Count', 'Elements', 'Supported', 'Facts', 'Evidence', 'Witnesses', 'Missing'].map((label) => (
              <span key={label} role="columnheader" title={label === 'Missing' ? 'Open gaps for missing evidence or an unsupported allegation' : undefined}>
                {label}
              </span>
            ))}
          </div>
          {counts.map((count) => {
            const contradicted = count.statuses.CONTRADICTED ?? 0;
            const label = countLabel(count.number);
            const open = () => context.openItem('count', String(count.number), `${label} · ${count.title}`);
            const elements = statusWords(count.statuses);
            // A row of cells, which the pointer opens anywhere; the count's own cell holds the
            // button that the keyboard opens it with.
            return (
              <div key={count.id} role="row" className="ov-tr link" onClick={open}>
                <span role="rowheader" className="ov-count">
                  <span className={`dot ${toneOf(count.band)}`} aria-hidden />
                  <button
                    type="button"
                    className="ov-count-open link"
                    onClick={(event) => {
                      event.stopPropagation();
                      open();
                    }}
                  >
                    <span className="ov-count-label">{label}</span>
                    <span className="ov-count-title" title={count.title}>
                      {count.title}
                    </span>
                  </button>
                  {contradicted > 0 && (
                    <span className="ov-count-contradicted ov-red" title={`${contradicted} contradicted`}>
                      {contradicted} contradicted
                    </span>
                  )}
                </span>
                <span role="cell" aria-label={elements || undefined} title={elements || undefined}>
                  <StatusBar statuses={count.statuses} total={count.elementCount} />
                </span>
                <span role="cell">
                  {count.elementsSupported} of {count.elementCount}
                </span>
                <span role="cell">{formatNumber(count.factCount)}</span>
                <span role="cell">{formatNumber(count.evidenceCount)}</span>
                <span role="cell">
                  {formatNumber(count.witnessCount)}
                  {count.unconfirmedTestimony > 0 && (
                    <span className="pill violet" title={`${count.unconfirmedTestimony} AI-drafted expected testimony: needs review`}>
                      {count.unconfirmedTestimony}
                    </span>
                  )}
                </span>
                <span role="cell">{formatNumber(count.missingEvidence)}</span>
              </div>
            );
          })}
        </div>
      )}
    </Panel>
  );
}

const METRIC_AREA: Readonly<Record<string, string>> = {
  evidence: 'facts',
  witnesses: 'witnesses',
  disclosure: 'disclosures',
  damages: 'damages',
  referenced: 'pleadings',
  authentication: 'evidence',
};

export function StandsPanel({ data, context }: PanelProps) {
  const metrics = data.readiness?.metrics ?? [];
  if (metrics.length === 0) return null;
  return (
    <Panel title="Where the record stands" tip="Completeness, category by category.">
      {metrics.map((metric) => (
        <Row key={metric.key} onOpen={() => context.openArea(METRIC_AREA[metric.key] ?? 'overview')}>
          <Grow text={metric.label} />
          <Meter ratio={metric.ratio} tone={toneOf(bandOf(metric.ratio))} />
          <span className="ov-num">
            {metric.numerator} of {metric.denominator}
          </span>
          <span className="ov-num">{formatPercent(metric.ratio)}</span>
        </Row>
      ))}
    </Panel>
  );
}

export function ActivityPanel({ data, context }: PanelProps) {
  const { activity } = data;
  const audit = context.can('audit.read');
  const openAudit = audit ? () => context.openItem(...AUDIT) : undefined;
  return (
    <Panel
      title="Recent activity"
      tip="From the audit log."
      onTitle={openAudit}
      side={
        <>
          <Sparkline days={activity.days} />
          <span>{formatNumber(activity.total)} in 14 days</span>
        </>
      }
    >
      {activity.recent.length === 0 && <Empty>Nothing recorded</Empty>}
      {activity.recent.map((row) => {
        const link = keepLink(row.link);
        const open = link ? () => context.openItem(link.kind, link.id, link.label) : openAudit;
        return (
          <Row key={row.id} onOpen={open}>
            <span className="ov-actor">{row.actorLabel}</span>
            <Grow text={`${readableAction(row.action)}${row.entityLabel ? ` · ${row.entityLabel}` : ''}`} />
            <span className="ov-muted">{formatDateTime(row.at)}</span>
          </Row>
        );
      })}
    </Panel>
  );
}

function dueTone(dueAt: string, overdue: boolean, today: string): string {
  if (overdue) return 'ov-red';
  const days = (Date.parse(dueAt) - Date.parse(today)) / DAY_MS;
  return days <= 7 ? 'ov-amber' : 'ov-muted';
}

export function DeadlinesPanel({ data, context, flash }: PanelProps & { flash: boolean }) {
  const { deadlines } = data;
  return (
    <div className={flash ? 'ov-flash' : undefined}>
      <Panel title="Deadlines" id="ov-deadlines" side={data.partial ? undefined : `${deadlines.open} open`}>
        {deadlines.upcoming.length === 0 && <Empty>{data.partial ? `${deadlines.open} open` : 'None open'}</Empty>}
        {deadlines.upcoming.map((row) => {
          const about = keepLink(row.about);
          return (
            <Row key={row.id} onOpen={about ? () => context.openItem(about.kind, about.id, about.label) : undefined}>
              <Grow text={row.title} />
              {!row.confirmed && <span className="pill amber">Needs confirming</span>}
              {row.overdue && <span className="pill red">Overdue</span>}
              <span className={dueTone(row.dueAt, row.overdue, data.today)}>{formatDate(row.dueAt)}</span>
            </Row>
          );
        })}
      </Panel>
    </div>
  );
}

export function TasksPanel({ data, flash }: PanelProps & { flash: boolean }) {
  const { tasks } = data;
  return (
    <div className={flash ? 'ov-flash' : undefined}>
      <Panel title="Open tasks" id="ov-tasks" side={data.partial ? undefined : `${tasks.done} done`}>
        {tasks.next.length === 0 && <Empty>{data.partial ? `${tasks.open} open` : 'Nothing open'}</Empty>}
        {tasks.next.map((row) => (
          <Row key={row.id} title={row.deadline ? `Toward: ${row.deadline}` : undefined}>
            <Grow text={row.title} />
            <span className="ov-muted">{[row.assignee, row.dueAt ? formatDate(row.dueAt) : null].filter(Boolean).join(' · ')}</span>
          </Row>
        ))}
      </Panel>
    </div>
  );
}

const SEVERITY_PILLS = SEVERITY_ORDER.map((key) => [key, SEVERITIES[key].label, SEVERITIES[key].tone] as const);

export function GapsPanel({ data, context }: PanelProps) {
  const gaps = data.gaps;
  if (!gaps) return null;
  const open = () => context.openArea('gaps');
  return (
    <Panel
      title="Gaps"
      onTitle={open}
      side={SEVERITY_PILLS.map(([key, label, tone]) => {
        const count = gaps.bySeverity[key] ?? 0;
        return count > 0 ? (
          <span key={key} className={`pill ${tone}`}>
            {count} {label}
          </span>
        ) : null;
      })}
    >
      {gaps.top.length === 0 && <Empty>No open gaps</Empty>}
      {gaps.top.map((gap) => (
        <Row key={gap.id} onOpen={open}>
          <span className={`dot ${SEVERITIES[gap.severity].tone}`} />
          <Grow text={gap.title} />
          {gap.aiGenerated && (
            <span className="pill violet" title="Raised by AI">
              AI
            </span>
          )}
          {gap.countNumber !== null && <span className="ov-muted">{countLabel(gap.countNumber)}</span>}
        </Row>
      ))}
    </Panel>
  );
}

/** "DISCOVERY" and "discovery" both read "Discovery". */
function agentName(agent: string): string {
  const lower = agent.toLowerCase().replace(/_/g, ' ');
  return lower.charAt(0).toUpperCase() + lower.slice(1);
}

export function WaitingPanel({ data, context }: PanelProps) {
  const { waiting, review } = data;
  const ai = context.can('ai.query');
  const toReview = () => context.openArea('review');
  return (
    <Panel title="Waiting on counsel" tip="Determinations only an attorney can make." side={formatNumber(waiting.total)}>
      {!data.partial && (
        <>
          <Row onOpen={() => context.openArea('issues')}>
            <Grow text="Open flags" />
            <span className="ov-num">{waiting.flags}</span>
          </Row>
          <Row onOpen={() => context.openArea('evidence')}>
            <Grow text="Privilege calls" />
            <span className="ov-num">{waiting.privilege}</span>
          </Row>
          <Row onOpen={() => context.openArea('witnesses')}>
            <Grow text="Unconfirmed testimony drafts" />
            <span className="ov-num">{waiting.testimony}</span>
          </Row>
        </>
      )}
      {ai && (
        <>
          <Row onOpen={toReview}>
            <Grow text="AI suggestions" />
            <span className="ov-muted">{review.pending} needs review</span>
          </Row>
          {review.oldest.map((row) => (
            <Row key={row.id} onOpen={toReview}>
              <Grow text={row.title} indent />
              <span className="ov-muted">{agentName(row.agent)}</span>
            </Row>
          ))}
        </>
      )}
    </Panel>
  );
}

export function DraftingPanel({ data, context }: PanelProps) {
  if (!data.drafting || !(context.can('composer.read') || context.can('composer.review'))) return null;
  return (
    <Panel title="Drafting" onTitle={() => context.openArea('composer')}>
      {data.drafting.length === 0 && <Empty>Nothing drafted</Empty>}
      {data.drafting.map((row) => (
        <Row key={row.id} onOpen={() => context.openItem('document', row.id, row.title)}>
          <Grow text={row.title} />
          {row.status === 'ATTORNEY_REVIEW' && <span className="pill brand">In review</span>}
          <span className="ov-muted">{formatDate(row.updatedAt)}</span>
        </Row>
      ))}
    </Panel>
  );
}
