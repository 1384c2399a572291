// The Affidavits area: the review desk for witness statements, its inspector and a statement's
// own view with the numbered paper and the signature block.
import { useQuery } from '@tanstack/react-query';
import { Check, FileSignature } from 'lucide-react';
import { useState, type ReactNode } from 'react';

import { countOf, formatDateTime, NONE } from '../../../shared/format/format';
import type { MenuEntry } from '../../../shared/grid';
import { Inspector } from '../../../shared/inspector';
import { ListView, useListView } from '../../../shared/listView';
import { readOf } from '../../../shared/readFailed';
import { canEditIn, ItemState, OpenInWindowButton } from '../../../shared/itemView';
import type { AreaContext, AreaListProps, ItemViewProps } from '../../../shared/viewContext/context';
import { rowKey } from '../../../shared/rowKey';
import { AFFIDAVIT_STATUSES } from '../../../service/contract/labels';
import { review } from '../actions';
import { AFFIDAVIT_COLUMNS } from '../columns';
import {
  affidavitQuery,
  affidavitsQuery,
  fingerprint,
  reviewable,
  type AffidavitDetailView,
  type AffidavitView,
} from '../data';
import { AcceptSheet, ReturnForm } from './StatementForms';
import { Details, LabelPill, LinkText } from './parts';

const canReview = (context: AreaContext, statement: AffidavitView) =>
  context.can('affidavit.review') && !context.readOnly && reviewable(statement.status);

type Sheet = { kind: 'return' | 'accept'; id: string };

function StatementSheet({ context, sheet, onClose }: { context: AreaContext; sheet: Sheet; onClose: () => void }) {
  const detail = useQuery(affidavitQuery(context.matterId, sheet.id));
  const statement = detail.data;
  if (!statement) return null;
  return sheet.kind === 'return' ? (
    <ReturnForm matterId={context.matterId} statement={statement} onClose={onClose} />
  ) : (
    <AcceptSheet matterId={context.matterId} statement={statement} onClose={onClose} />
  );
}

function startReview(context: AreaContext, statement: AffidavitView, note: string | null) {
  void review(context.matterId, statement, 'REVIEWING', note);
}

export function AffidavitsList({ context }: AreaListProps) {
  const statements = useQuery(affidavitsQuery(context.matterId));
  const view = useListView(statements.data?.items ?? NO_STATEMENTS, statementFilterFields, context.inspector);
  const [sheet, setSheet] = useState<Sheet | null>(null);
  const menu = (chosen: AffidavitView[]): MenuEntry[] => {
    const one = chosen.length === 1 ? chosen[0]! : null;
    if (!one) return [];
    const entries: MenuEntry[] = [];
    if (canReview(context, one)) {
      if (one.status === 'SUBMITTED') entries.push({ label: 'Start Review', run: () => startReview(context, one, null) });
      if (one.status !== 'ACCEPTED') entries.push({ label: 'Accept…', run: () => setSheet({ kind: 'accept', id: one.id }) });
      entries.push({ label: 'Return to Witness…', run: () => setSheet({ kind: 'return', id: one.id }) });
    }
    if (one.witnessId) {
      if (entries.length > 0) entries.push('separator');
      entries.push({ label: 'Open Witness', run: () => context.openItem('witness', one.witnessId!, one.witnessName) });
    }
    return entries;
  };
  return (
    <ListView
      host={context}
      view={view}
      read={readOf(statements)}
      title="Affidavits"
      total={statements.data?.total}
      grid={{
        label: 'Affidavits',
        rowId: rowKey,
        columns: AFFIDAVIT_COLUMNS,
        defaultSort: { key: 'statement', direction: 'asc' },
        empty: 'No statements yet',
        menuItems: menu,
        noun: ['statement', 'statements'],
        minWidth: 740,
      }}
      open={(row) => ({ kind: 'affidavit', id: row.id, title: row.title })}
      inspector={(statement) => <StatementInspector context={context} statement={statement} onSheet={setSheet} />}
    >
      {sheet && <StatementSheet context={context} sheet={sheet} onClose={() => setSheet(null)} />}
    </ListView>
  );
}

const NO_STATEMENTS: AffidavitView[] = [];
const statementFilterFields = (row: AffidavitView) => [row.title, row.witnessName, AFFIDAVIT_STATUSES[row.status].label];

function ReviewButtons({ context, statement, onSheet }: { context: AreaContext; statement: AffidavitDetailView | AffidavitView; onSheet: (sheet: Sheet) => void }) {
  if (!canReview(context, statement)) return null;
  const note = 'reviewNote' in statement ? statement.reviewNote : null;
  return (
    <>
      {statement.status === 'SUBMITTED' && (
        <button type="button" className="btn" onClick={() => startReview(context, statement, note)}>
          Start Review
        </button>
      )}
      <button type="button" className="btn" onClick={() => onSheet({ kind: 'return', id: statement.id })}>
        Return
      </button>
      {statement.status !== 'ACCEPTED' && (
        <button type="button" className="btn" onClick={() => onSheet({ kind: 'accept', id: statement.id })}>
          Accept
        </button>
      )}
    </>
  );
}

function Fingerprint({ hash }: { hash: string }) {
  return (
    <span title={hash}>
      {fingerprint(hash)} <Check size={12} aria-hidden />
    </span>
  );
}

function detailRows(statement: AffidavitDetailView) {
  return [
    { label: 'Status', value: <LabelPill value={AFFIDAVIT_STATUSES[statement.status]} /> },
    { label: 'Account', value: statement.authorEmail || null },
    { label: 'Submitted', value: statement.submittedAt ? formatDateTime(statement.submittedAt) : 'Not yet' },
    { label: 'Reviewed', value: statement.reviewedAt ? `${statement.reviewedBy || NONE} · ${formatDateTime(statement.reviewedAt)}` : 'Not yet' },
    { label: 'Signed', value: statement.signedAt ? formatDateTime(statement.signedAt) : 'Not signed' },
    { label: 'Place', value: statement.signedPlace },
    { label: 'Fingerprint', value: statement.signedHash ? <Fingerprint hash={statement.signedHash} /> : null },
    { label: 'Review note', value: statement.reviewNote },
  ];
}

function StatementInspector({ context, statement, onSheet }: { context: AreaContext; statement: AffidavitView; onSheet: (sheet: Sheet) => void }) {
  const detail = useQuery(affidavitQuery(context.matterId, statement.id));
  const full = detail.data;
  const buttons = canReview(context, statement);
  return (
    <Inspector
      read={readOf(detail)}
      icon={FileSignature}
      title={statement.title}
      subtitle={countOf(statement.words, 'word')}
      fields={full ? detailRows(full) : [{ label: 'Status', value: <LabelPill value={AFFIDAVIT_STATUSES[statement.status]} /> }]}
      sections={[
        ...(buttons
          ? [{ title: 'Review', content: <div className="pp-actions"><ReviewButtons context={context} statement={full ?? statement} onSheet={onSheet} /></div> }]
          : []),
        ...(statement.witnessId
          ? [{
              title: 'Witness',
              content: <LinkText onOpen={() => context.openItem('witness', statement.witnessId!, statement.witnessName)}>{statement.witnessName}</LinkText>,
            }]
          : []),
      ]}
    />
  );
}

export function AffidavitItem({ context, itemId, mode }: ItemViewProps) {
  const detail = useQuery(affidavitQuery(context.matterId, itemId));
  return (
    <ItemState thing="item" read={readOf(detail)} ready={detail.data !== undefined}>
      {() => <StatementBody context={context} statement={detail.data!} mode={mode} />}
    </ItemState>
  );
}

function StatementBody({ context, statement, mode }: { context: AreaContext; statement: AffidavitDetailView; mode: ItemViewProps['mode'] }) {
  const compact = !canEditIn(mode);
  const [sheet, setSheet] = useState<Sheet | null>(null);
  const signed = statement.status === 'SIGNED' && statement.signedName;
  return (
    <div className="pp-item">
      <header className="pp-item-head">
        <div className="titles">
          <h1 className="selectable">{statement.title}</h1>
          <div className="pp-pills">
            <LabelPill value={AFFIDAVIT_STATUSES[statement.status]} />
          </div>
        </div>
        <div className="pp-actions">
          {!compact && <ReviewButtons context={context} statement={statement} onSheet={setSheet} />}
          <OpenInWindowButton mode={mode} onOpen={() => context.openWindow('affidavit', statement.id, statement.title)} />
        </div>
      </header>
      <div className="pp-body">
        <div className="pp-paper-wrap">
          <article className="pp-paper selectable">
            <h2>{statement.title}</h2>
            {statement.body.length === 0 ? (
              <p className="pp-muted">Nothing written yet.</p>
            ) : (
              <ol>
                {statement.body.map((paragraph, at) => (
                  <li key={at}>
                    {at + 1}. {paragraph}
                  </li>
                ))}
              </ol>
            )}
            <div className="pp-signature">
              {signed ? (
                <>
                  {statement.signedClause && <p>{statement.signedClause}</p>}
                  <span className="signed">/s/ {statement.signedName}</span>
                  <span className="pp-muted">
                    {[statement.signedName, statement.signedPlace, statement.signedAt ? formatDateTime(statement.signedAt) : null].filter(Boolean).join(' · ')}
                  </span>
                </>
              ) : (
                <span className="pp-muted">Unsigned · {AFFIDAVIT_STATUSES[statement.status].label}</span>
              )}
            </div>
          </article>
          {!compact && (
            <aside className="panel pp-details" aria-label="Details">
              <header>
                <h3>Details</h3>
              </header>
              <Details
                rows={[
                  ['Witness', statement.witnessId ? <LinkText onOpen={() => context.openItem('witness', statement.witnessId!, statement.witnessName)}>{statement.witnessName}</LinkText> : statement.witnessName],
                  ...detailRows(statement)
                    .filter((row) => row.value !== null && row.value !== '')
                    .map((row): [string, ReactNode] => [row.label, row.value]),
                  ['Words', statement.words],
                ]}
              />
            </aside>
          )}
        </div>
      </div>
      {sheet && <StatementSheet context={context} sheet={sheet} onClose={() => setSheet(null)} />}
    </div>
  );
}
