// One production: its documents and privilege log, the work of an open set, and the exports.
import { useQuery } from '@tanstack/react-query';
import { Download, FilePlus2, Hash, PackageCheck } from 'lucide-react';
import { useCallback, useState } from 'react';

import { copyText } from '../../../../shared/clipboard';
import { formatDate } from '../../../../shared/format/format';
import { ListGrid, SubTabs, type MenuEntry } from '../../../../shared/grid';
import { openWays, useListView } from '../../../../shared/listView';
import { Inspector } from '../../../../shared/inspector';
import { ItemState, OpenInWindowButton } from '../../../../shared/itemView';
import { readOf } from '../../../../shared/readFailed';
import { showNotice } from '../../../../shared/notices';
import { Pill } from '../../../../shared/Pill';
import type { AreaContext, ItemViewProps } from '../../../../shared/viewContext/context';
import { exportLog, exportProduction, itemName, removeDocuments, stopWithholding } from '../actions';
import {
  ITEMS_MIN_WIDTH,
  ITEMS_SORT,
  itemColumns,
  itemFilterFields,
  LOG_MIN_WIDTH,
  LOG_SORT,
  logColumns,
  logFilterFields,
} from '../columns';
import { logEntriesEditable, numberingFor, numberingWaitsForProductions, productionQueries } from '../data';
import { batesRange, isOpen, privilegeLabel, type LogEntryView, type ProductionDetailView, type ProductionItemView } from '../records';
import { readiness } from '../rules';
import { AddDocumentsForm, AssignBatesForm, LogEntryForm, RecordProducedForm, WithholdForm } from './Forms';
import { Summary } from './Summary';
import '../../../../shared/grid/grid.css';
import './productions.css';

const DOC_NOUN = ['document', 'documents'] as const;
const LOG_NOUN = ['entry', 'entries'] as const;
const itemId = (row: ProductionItemView) => row.id;
const entryId = (row: LogEntryView) => row.id;

type Sheet =
  | { kind: 'add' }
  | { kind: 'stamp' }
  | { kind: 'produce' }
  | { kind: 'withhold'; item: ProductionItemView }
  | { kind: 'entry'; entry: LogEntryView };

export function ProductionItem({ context, itemId: id, mode }: ItemViewProps) {
  const detail = useQuery(productionQueries.detail(context.matterId, id));
  return (
    <ItemState thing="production" read={readOf(detail)} ready={detail.data !== undefined}>
      {() => <ProductionView context={context} set={detail.data!} mode={mode} />}
    </ItemState>
  );
}

function evidenceTitle(item: ProductionItemView): string {
  return `${item.batesBegin ?? (item.code || item.description)} · ${item.description}`;
}

function ProductionView({ context, set, mode }: { context: AreaContext; set: ProductionDetailView; mode: ItemViewProps['mode'] }) {
  const { matterId, can, readOnly } = context;
  const compact = mode === 'compact';
  const open = isOpen(set);
  const editing = !readOnly && !compact;
  const [tab, setTab] = useState<'documents' | 'log'>('documents');
  // One filter for both tabs: switching keeps the text.
  const filter = useState('');
  const documents = useListView(set.items, itemFilterFields, true, filter);
  const log = useListView(set.privilegeLog, logFilterFields, true, filter);
  const [sheet, setSheet] = useState<Sheet | null>(null);
  const list = useQuery({ ...productionQueries.list(matterId), enabled: sheet?.kind === 'stamp' });

  const mayEdit = editing && open && can('evidence.edit');
  const mayApprove = editing && open && can('production.approve');

  const openDocument = openWays(context, (row: ProductionItemView) =>
    row.evidenceId ? { kind: 'evidence' as const, id: row.evidenceId, title: evidenceTitle(row) } : null,
  );
  const openLogged = openWays(context, (row: LogEntryView) =>
    row.evidenceId ? { kind: 'evidence' as const, id: row.evidenceId, title: `${row.bates || row.code} · ${row.description}` } : null,
  );

  const markProduced = () => {
    const problem = readiness(set);
    if (problem) showNotice(problem, { tone: 'error' });
    else setSheet({ kind: 'produce' });
  };

  const itemMenu = useCallback(
    (rows: ProductionItemView[]): MenuEntry[] => {
      const entries: MenuEntry[] = [];
      if (mayEdit) {
        const one = rows.length === 1 ? rows[0]! : null;
        if (one && !one.batesBegin && !one.withheld) entries.push({ label: 'Withhold…', run: () => setSheet({ kind: 'withhold', item: one }) });
        if (one && one.withheld && !one.batesBegin) entries.push({ label: 'Stop Withholding', run: () => void stopWithholding(matterId, set, one) });
        const removable = rows.filter((row) => !row.batesBegin);
        if (removable.length > 0) {
          entries.push({
            label: removable.length === 1 ? 'Remove from Set' : `Remove ${removable.length} from Set`,
            run: () => void removeDocuments(matterId, set, removable),
          });
        }
        if (entries.length > 0) entries.push('separator');
      }
      const stamped = rows.filter((row) => row.batesBegin);
      if (stamped.length > 0) {
        entries.push({
          label: stamped.length === 1 ? 'Copy Bates Range' : `Copy ${stamped.length} Bates Ranges`,
          run: () => void copyText(stamped.map((row) => batesRange(row.batesBegin, row.batesEnd)).join('\n')),
        });
      }
      return entries;
    },
    [mayEdit, matterId, set],
  );

  const logMenu = useCallback(
    (rows: LogEntryView[]): MenuEntry[] =>
      rows.length === 1 && mayEdit && set.direction === 'PRODUCED' && logEntriesEditable()
        ? [{ label: 'Edit Entry…', run: () => setSheet({ kind: 'entry', entry: rows[0]! }) }]
        : [],
    [mayEdit, set.direction],
  );

  const changeTab = (key: string) => {
    setTab(key as 'documents' | 'log');
    documents.setSelected([]);
    log.setSelected([]);
  };

  const stamped = set.batesBegin !== null;

  return (
    <div className="list-view pr-item">
      {!compact && (
        <div className="list-toolbar wrapping pr-toolbar">
          {stamped && <span className="pr-range mono">{batesRange(set.batesBegin, set.batesEnd)}</span>}
          <h2>{set.name}</h2>
          <span className="spacer" />
          {mayEdit && (
            <button type="button" className="btn" onClick={() => setSheet({ kind: 'add' })}>
              <FilePlus2 aria-hidden />
              Add documents
            </button>
          )}
          {mayApprove && (
            <>
              <button type="button" className="btn" onClick={() => setSheet({ kind: 'stamp' })}>
                <Hash aria-hidden />
                Assign Bates
              </button>
              <button type="button" className="btn" onClick={markProduced}>
                <PackageCheck aria-hidden />
                Mark produced
              </button>
            </>
          )}
          {can('disclosure.export') && (
            <button type="button" className="btn" onClick={() => void exportLog(set)}>
              <Download aria-hidden />
              Export log
            </button>
          )}
          {can('production.approve') && !open && (
            <button type="button" className="btn" onClick={() => void exportProduction(matterId, set)}>
              <Download aria-hidden />
              Export production
            </button>
          )}
          <input className="input filter" type="search" placeholder="Filter" aria-label="Filter" spellCheck={false} value={filter[0]} onChange={(event) => filter[1](event.target.value)} />
          <OpenInWindowButton mode={mode} onOpen={() => context.openWindow('production', set.id, set.name)} />
        </div>
      )}
      <SubTabs
        tabs={[
          { key: 'documents', label: 'Documents', count: set.items.length },
          { key: 'log', label: 'Privilege log', count: set.privilegeLog.length },
        ]}
        active={tab}
        onChange={changeTab}
      />
      <div className="pr-body">
        {tab === 'documents' ? (
          <ListGrid
            rows={documents.rows}
            rowId={itemId}
            columns={itemColumns}
            defaultSort={ITEMS_SORT}
            label="Documents"
            filtered={documents.filtered}
            empty="No documents"
            {...openDocument}
            menuItems={itemMenu}
            onSelectionChange={documents.setSelected}
            setStatus={context.setStatus}
            noun={DOC_NOUN}
            minWidth={ITEMS_MIN_WIDTH}
          />
        ) : (
          <ListGrid
            rows={log.rows}
            rowId={entryId}
            columns={logColumns}
            defaultSort={LOG_SORT}
            label="Privilege log"
            filtered={log.filtered}
            empty="Nothing withheld"
            onOpen={openLogged.onOpen}
            menuItems={logMenu}
            onSelectionChange={log.setSelected}
            setStatus={context.setStatus}
            noun={LOG_NOUN}
            minWidth={LOG_MIN_WIDTH}
          />
        )}
        {!compact && (
          <Details
            context={context}
            set={set}
            item={tab === 'documents' ? documents.inspected : null}
            entry={tab === 'log' ? log.inspected : null}
            mayEdit={mayEdit}
            onWithhold={(item) => setSheet({ kind: 'withhold', item })}
            onEditEntry={(entry) => setSheet({ kind: 'entry', entry })}
          />
        )}
      </div>
      {sheet?.kind === 'add' && <AddDocumentsForm matterId={matterId} set={set} onClose={() => setSheet(null)} />}
      {sheet?.kind === 'withhold' && <WithholdForm matterId={matterId} set={set} item={sheet.item} onClose={() => setSheet(null)} />}
      {sheet?.kind === 'entry' && <LogEntryForm matterId={matterId} set={set} entry={sheet.entry} onClose={() => setSheet(null)} />}
      {sheet?.kind === 'stamp' && (!numberingWaitsForProductions() || list.data) && (
        <AssignBatesForm matterId={matterId} set={set} preset={numberingFor(matterId, list.data?.items ?? [])} onClose={() => setSheet(null)} />
      )}
      {sheet?.kind === 'produce' && <RecordProducedForm matterId={matterId} set={set} onClose={() => setSheet(null)} />}
    </div>
  );
}

interface DetailsProps {
  context: AreaContext;
  set: ProductionDetailView;
  item: ProductionItemView | null;
  entry: LogEntryView | null;
  mayEdit: boolean;
  onWithhold: (item: ProductionItemView) => void;
  onEditEntry: (entry: LogEntryView) => void;
}

function EvidenceLink({ context, evidenceId, title }: { context: AreaContext; evidenceId: string | null; title: string }) {
  if (!evidenceId) return null;
  return (
    <button type="button" className="pr-link" onClick={() => context.openItem('evidence', evidenceId, title)}>
      Open
    </button>
  );
}

function Details({ context, set, item, entry, mayEdit, onWithhold, onEditEntry }: DetailsProps) {
  if (item) {
    const actions = mayEdit && !item.batesBegin && (
      <button type="button" className="btn" onClick={() => (item.withheld ? void stopWithholding(context.matterId, set, item) : onWithhold(item))}>
        {item.withheld ? 'Stop withholding' : 'Withhold'}
      </button>
    );
    return (
      <Inspector
        label="Details"
        title={item.description}
        subtitle={item.batesBegin ? batesRange(item.batesBegin, item.batesEnd) : item.code}
        fields={[
          { label: '', value: actions || null },
          { label: 'Date', value: formatDate(item.date) },
          { label: 'Custodian', value: item.custodian ?? '—' },
          { label: 'Type', value: item.type },
          { label: 'Pages', value: item.pages === null ? '—' : String(item.pages) },
          { label: 'Status', value: item.withheld ? <Pill tone="red">Withheld</Pill> : <Pill tone="slate">Produced</Pill> },
          { label: 'Evidence', value: <EvidenceLink context={context} evidenceId={item.evidenceId} title={`${itemName(item)} · ${item.description}`} /> },
        ]}
      />
    );
  }
  if (entry) {
    const canEdit = mayEdit && set.direction === 'PRODUCED' && logEntriesEditable();
    return (
      <Inspector
        label="Details"
        title={entry.bates || entry.code}
        subtitle={privilegeLabel(entry.privilege)}
        fields={[
          { label: '', value: canEdit ? <button type="button" className="btn" onClick={() => onEditEntry(entry)}>Edit</button> : null },
          { label: 'Date', value: entry.date ? formatDate(entry.date) : '—' },
          { label: 'Author', value: entry.author || '—' },
          { label: 'Recipients', value: entry.recipients || '—' },
          { label: 'Description', value: entry.description },
          { label: 'Evidence', value: <EvidenceLink context={context} evidenceId={entry.evidenceId} title={`${entry.bates || entry.code} · ${entry.description}`} /> },
        ]}
      />
    );
  }
  return <Summary context={context} set={set} label="Details" />;
}
