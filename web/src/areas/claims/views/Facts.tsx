// The Facts area: the list, its inspector and a fact's own view, with the link sheets.
import { useQuery } from '@tanstack/react-query';
import { ListChecks, X } from 'lucide-react';
import { useMemo, useRef, useState } from 'react';

import type { AreaContext, ItemViewProps, ListViewProps } from '../../../shared/viewContext/context';
import { copyText } from '../../../shared/clipboard';
import { formatDate, formatMoney, NONE, romanNumeral } from '../../../shared/format/format';
import type { MenuEntry } from '../../../shared/grid';
import { Inspector } from '../../../shared/inspector';
import { ListView, useListView } from '../../../shared/listView';
import { canEditIn, ItemState, OpenInWindowButton } from '../../../shared/itemView';
import { unlinkEvidenceFromFact, unlinkWitnessFromFact } from '../actions';
import { factColumns } from '../columns';
import {
  BASES,
  countName,
  elementName,
  FACT_STATUSES,
  factQuery,
  factsQuery,
  RELATIONS,
  SEVERITIES,
  type FactDetailView,
  type FactView,
} from '../data';
import { DeleteFactSheet, FactForm, LinkEvidenceForm, LinkWitnessForm } from './forms';
import { EvidenceChip, LabelPill, Muted, Panel, Pill, rowKey } from './parts';

const canEditFacts = (context: AreaContext) => context.can('fact.edit') && !context.readOnly;

function askAboutFact(context: AreaContext, fact: { id: string; number: number }) {
  context.askAi(`What supports Fact ${fact.number}, and what cuts against it?`, { factId: fact.id, label: `Fact ${fact.number}` });
}

type Sheet =
  | { kind: 'add' }
  | { kind: 'edit'; id: string }
  | { kind: 'evidence'; id: string }
  | { kind: 'witness'; id: string }
  | { kind: 'delete'; id: string };

/** Opens the sheet for a fact, once its detail (version, links) is read. */
function FactSheet({ context, sheet, onClose, onAdded, onDeleted }: { context: AreaContext; sheet: Sheet; onClose: () => void; onAdded?: (id: string) => void; onDeleted?: () => void }) {
  const id = sheet.kind === 'add' ? '' : sheet.id;
  const detail = useQuery({ ...factQuery(context.matterId, id), enabled: sheet.kind !== 'add' });
  if (sheet.kind === 'add') return <FactForm matterId={context.matterId} onClose={onClose} onAdded={onAdded} />;
  const fact = detail.data;
  if (!fact) return null;
  const ref = { id: fact.id, number: fact.number };
  switch (sheet.kind) {
    case 'edit':
      return <FactForm matterId={context.matterId} fact={fact} onClose={onClose} />;
    case 'evidence':
      return (
        <LinkEvidenceForm
          matterId={context.matterId}
          fact={ref}
          links={fact.evidenceLinks.map((link) => ({ id: link.evidenceId, relation: link.relation }))}
          onClose={onClose}
        />
      );
    case 'witness':
      return <LinkWitnessForm matterId={context.matterId} fact={ref} links={fact.witnesses} onClose={onClose} />;
    case 'delete':
      return (
        <DeleteFactSheet
          matterId={context.matterId}
          fact={ref}
          counts={{ documents: fact.evidenceLinks.length, witnesses: fact.witnesses.length, elements: fact.elements.length, gaps: fact.gaps.length }}
          onClose={onClose}
          onDeleted={onDeleted}
        />
      );
  }
}

export function FactsList({ context }: ListViewProps) {
  const facts = useQuery(factsQuery(context.matterId));
  const view = useListView(facts.data?.items ?? NO_FACTS, factFilterFields, context.inspector);
  const [sheet, setSheet] = useState<Sheet | null>(null);
  const [added, setAdded] = useState<{ id: string } | null>(null);
  const opener = useRef(context.openItem);
  opener.current = context.openItem;
  const columns = useMemo(() => factColumns((id, code) => opener.current('evidence', id, code)), []);
  const editable = canEditFacts(context);

  const menu = (chosen: FactView[]): MenuEntry[] => {
    const one = chosen.length === 1 ? chosen[0]! : null;
    const entries: MenuEntry[] = [];
    if (one && editable) {
      entries.push(
        { label: 'Edit Fact…', run: () => setSheet({ kind: 'edit', id: one.id }) },
        { label: 'Link Evidence…', run: () => setSheet({ kind: 'evidence', id: one.id }) },
        { label: 'Link Witness…', run: () => setSheet({ kind: 'witness', id: one.id }) },
      );
    }
    if (one && context.can('assistant.panel')) entries.push({ label: 'Ask AI About This', shortcut: '⌘J', run: () => askAboutFact(context, one) });
    if (one && editable) entries.push('separator', { label: 'Delete Fact…', danger: true, run: () => setSheet({ kind: 'delete', id: one.id }) });
    if (entries.length > 0) entries.push('separator');
    entries.push({
      label: chosen.length === 1 ? 'Copy Fact' : `Copy ${chosen.length} Facts`,
      run: () => void copyText(chosen.map((row) => `Fact ${row.number}: ${row.statement}`).join('\n')),
    });
    return entries;
  };

  return (
    <ListView
      host={context}
      view={view}
      title="Facts"
      total={facts.data?.total}
      buttons={
        editable && (
          <button type="button" className="btn" onClick={() => setSheet({ kind: 'add' })}>
            Add fact
          </button>
        )
      }
      grid={{
        label: 'Facts',
        rowId: rowKey,
        columns,
        defaultSort: { key: 'fact', direction: 'asc' },
        loading: facts.isPending,
        empty: 'No facts yet',
        menuItems: menu,
        noun: ['fact', 'facts'],
        minWidth: 860,
        select: added,
      }}
      open={(row) => ({ kind: 'fact', id: row.id, title: `Fact ${row.number}` })}
      inspector={(fact) => <FactInspector context={context} fact={fact} onSheet={setSheet} />}
    >
      {sheet && <FactSheet context={context} sheet={sheet} onClose={() => setSheet(null)} onAdded={(id) => setAdded({ id })} />}
    </ListView>
  );
}

const NO_FACTS: FactView[] = [];

function factFilterFields(row: FactView) {
  return [
    `fact ${row.number}`,
    row.statement,
    FACT_STATUSES[row.status].label,
    ...row.evidence.map((link) => link.code),
    ...row.witnesses.map((link) => link.name),
  ];
}

function UnlinkButton({ label, onClick }: { label: string; onClick: () => void }) {
  return (
    <button type="button" className="cl-unlink" aria-label={label} title={label} onClick={onClick}>
      <X size={12} aria-hidden />
    </button>
  );
}

function FactInspector({ context, fact, onSheet }: { context: AreaContext; fact: FactView; onSheet: (sheet: Sheet) => void }) {
  const detail = useQuery(factQuery(context.matterId, fact.id));
  const full = detail.data;
  const editable = canEditFacts(context);
  const unlinkable = editable && full?.unlinkable !== false;
  const ref = { id: fact.id, number: fact.number };
  return (
    <Inspector
      icon={ListChecks}
      title={`Fact ${fact.number}`}
      subtitle={FACT_STATUSES[fact.status].label}
      fields={[
        { label: 'Statement', value: fact.statement },
        { label: 'Status', value: <LabelPill value={FACT_STATUSES[fact.status]} /> },
        { label: 'Date', value: fact.occurredAt ? formatDate(fact.occurredAt) : NONE },
        { label: 'Amount', value: fact.amount ? formatMoney(fact.amount, 'USD') : null },
        { label: 'Counts', value: fact.counts.map(romanNumeral).join(', ') || NONE },
        { label: 'Elements', value: full ? full.elements.map((element) => elementName(element.countNumber, element.ordinal)).join(', ') || NONE : null },
        { label: 'Note', value: full?.attorneyNotes ?? null },
      ]}
      sections={[
        {
          title: 'Actions',
          content: (
            <div className="cl-actions" style={{ justifyContent: 'flex-start' }}>
              {context.can('assistant.panel') && (
                <button type="button" className="btn" onClick={() => askAboutFact(context, fact)}>
                  Ask AI
                </button>
              )}
              {editable && (
                <button type="button" className="btn" onClick={() => onSheet({ kind: 'edit', id: fact.id })}>
                  Edit
                </button>
              )}
            </div>
          ),
        },
        {
          title: 'Pleaded',
          content:
            !full || full.allegations.length === 0 ? (
              <Muted>Not pleaded</Muted>
            ) : (
              <ul className="cl-list">
                {full.allegations.map((row) => (
                  <li key={row.id}>
                    <span className="grow">
                      ¶ {row.paragraph} {row.text}
                    </span>
                    <Pill>Allegation</Pill>
                  </li>
                ))}
              </ul>
            ),
        },
        {
          title: 'Evidence',
          count: full?.evidenceLinks.length,
          content: (
            <>
              {!full || full.evidenceLinks.length === 0 ? (
                <Muted>None linked</Muted>
              ) : (
                <ul className="cl-list">
                  {full.evidenceLinks.map((link) => (
                    <li key={link.id || `${link.evidenceId}-${link.relation}`}>
                      <button type="button" className="cl-link" onClick={() => context.openItem('evidence', link.evidenceId, link.code)}>
                        {link.code}
                      </button>
                      <span className="grow">{link.title}</span>
                      <span className="cl-muted">{RELATIONS[link.relation].label}</span>
                      {unlinkable && link.id && (
                        <UnlinkButton label={`Unlink ${link.code}`} onClick={() => void unlinkEvidenceFromFact(context.matterId, ref, { linkId: link.id, evidenceId: link.evidenceId, code: link.code, relation: link.relation, pinCite: link.pinCite })} />
                      )}
                    </li>
                  ))}
                </ul>
              )}
              {editable && (
                <button type="button" className="btn" onClick={() => onSheet({ kind: 'evidence', id: fact.id })}>
                  Link evidence
                </button>
              )}
            </>
          ),
        },
        {
          title: 'Witnesses',
          count: fact.witnesses.length,
          content: (
            <>
              {fact.witnesses.length === 0 ? (
                <Muted>None linked</Muted>
              ) : (
                <ul className="cl-list">
                  {fact.witnesses.map((link) => (
                    <li key={link.linkId || `${link.id}-${link.relation}`}>
                      <button type="button" className="cl-link" onClick={() => context.openItem('witness', link.id, link.name)}>
                        {link.name}
                      </button>
                      <span className="grow cl-muted">{link.relation === 'CONTRADICTS' ? 'Contradicts' : BASES[link.basis]}</span>
                      {unlinkable && link.linkId && (
                        <UnlinkButton label={`Unlink ${link.name}`} onClick={() => void unlinkWitnessFromFact(context.matterId, ref, link)} />
                      )}
                    </li>
                  ))}
                </ul>
              )}
              {editable && (
                <button type="button" className="btn" onClick={() => onSheet({ kind: 'witness', id: fact.id })}>
                  Link witness
                </button>
              )}
            </>
          ),
        },
        ...(full && full.contradictions.length > 0
          ? [
              {
                title: 'Contradictions',
                content: (
                  <div>
                    {full.contradictions.map((row) => (
                      <button key={row.id} type="button" className="cl-chip" onClick={() => context.openItem('contradiction', row.id, row.code)}>
                        {row.code}
                      </button>
                    ))}
                  </div>
                ),
              },
            ]
          : []),
      ]}
    />
  );
}

export function FactItem({ context, itemId, mode }: ItemViewProps) {
  const detail = useQuery(factQuery(context.matterId, itemId));
  return (
    <ItemState thing="fact" loading={detail.isPending} error={detail.error} ready={detail.data !== undefined}>
      {() => <FactBody context={context} fact={detail.data!} mode={mode} />}
    </ItemState>
  );
}

export function FactBody({ context, fact, mode }: { context: AreaContext; fact: FactDetailView; mode: ItemViewProps['mode'] }) {
  const [sheet, setSheet] = useState<Sheet | null>(null);
  const compact = !canEditIn(mode);
  const editable = canEditFacts(context) && !compact;
  const unlinkable = editable && fact.unlinkable !== false;
  const ref = { id: fact.id, number: fact.number };
  const title = `Fact ${fact.number}`;
  return (
    <div className="cl-item">
      <header className="cl-item-head">
        <div className="titles">
          <h1 className="selectable">{title}</h1>
          <div className="cl-pills">
            <LabelPill value={FACT_STATUSES[fact.status]} />
            {fact.occurredAt && <Pill>{formatDate(fact.occurredAt)}</Pill>}
            {fact.amount && <Pill>{formatMoney(fact.amount, 'USD')}</Pill>}
            {fact.counts.map((number) => (
              <Pill key={number}>{`Count ${romanNumeral(number)}`}</Pill>
            ))}
          </div>
        </div>
        {!compact && (
          <div className="cl-actions">
            {context.can('assistant.panel') && (
              <button type="button" className="btn" onClick={() => askAboutFact(context, fact)}>
                Ask AI
              </button>
            )}
            {editable && (
              <button type="button" className="btn" onClick={() => setSheet({ kind: 'delete', id: fact.id })}>
                Delete Fact…
              </button>
            )}
            <OpenInWindowButton mode={mode} onOpen={() => context.openWindow('fact', fact.id, title)} />
            {editable && (
              <button type="button" className="btn" onClick={() => setSheet({ kind: 'edit', id: fact.id })}>
                Edit
              </button>
            )}
          </div>
        )}
      </header>
      <div className="cl-item-body">
        <div>
          <p className="cl-statement selectable">{fact.statement}</p>
          {fact.attorneyNotes && <Muted>{fact.attorneyNotes}</Muted>}
        </div>
        <div className="cl-panels">
          <Panel title="Pleaded" count={fact.allegations.length}>
            {fact.allegations.length === 0 ? (
              <Muted>Not pleaded</Muted>
            ) : (
              <ul className="cl-list">
                {fact.allegations.map((row) => (
                  <li key={row.id}>
                    <span className="cl-bold">¶ {row.paragraph}</span>
                    <span className="grow">{row.text}</span>
                    <Pill>Allegation</Pill>
                    <span className="cl-muted">{row.pleading}</span>
                  </li>
                ))}
              </ul>
            )}
          </Panel>
          <Panel
            title="Evidence"
            count={fact.evidenceLinks.length}
            actions={
              editable && (
                <button type="button" className="btn" onClick={() => setSheet({ kind: 'evidence', id: fact.id })}>
                  Link Evidence…
                </button>
              )
            }
          >
            {fact.evidenceLinks.length === 0 ? (
              <Muted tone="red">No evidence</Muted>
            ) : (
              <ul className="cl-list">
                {fact.evidenceLinks.map((link) => (
                  <li key={link.id || `${link.evidenceId}-${link.relation}`}>
                    <EvidenceChip code={link.code} relation={link.relation} onOpen={() => context.openItem('evidence', link.evidenceId, link.code)} />
                    <span className="grow">{link.title}</span>
                    <LabelPill value={RELATIONS[link.relation]} />
                    {link.pinCite && <span className="cl-muted">{link.pinCite}</span>}
                    {!link.confirmed && <span className="cl-amber">Unconfirmed link</span>}
                    {unlinkable && link.id && (
                      <UnlinkButton label={`Unlink ${link.code}`} onClick={() => void unlinkEvidenceFromFact(context.matterId, ref, { linkId: link.id, evidenceId: link.evidenceId, code: link.code, relation: link.relation, pinCite: link.pinCite })} />
                    )}
                  </li>
                ))}
              </ul>
            )}
          </Panel>
          <Panel
            title="Witnesses"
            count={fact.witnesses.length}
            actions={
              editable && (
                <button type="button" className="btn" onClick={() => setSheet({ kind: 'witness', id: fact.id })}>
                  Link Witness…
                </button>
              )
            }
          >
            {fact.witnesses.length === 0 ? (
              <Muted>None linked</Muted>
            ) : (
              <ul className="cl-list">
                {fact.witnesses.map((link) => (
                  <li key={link.linkId || `${link.id}-${link.relation}`}>
                    <button type="button" className="cl-link" onClick={() => context.openItem('witness', link.id, link.name)}>
                      {link.name}
                    </button>
                    <span className="grow cl-muted">{BASES[link.basis]}</span>
                    {link.relation === 'CONTRADICTS' && <span className="cl-red">Contradicts</span>}
                    {unlinkable && link.linkId && (
                      <UnlinkButton label={`Unlink ${link.name}`} onClick={() => void unlinkWitnessFromFact(context.matterId, ref, link)} />
                    )}
                  </li>
                ))}
              </ul>
            )}
          </Panel>
          {!compact && (
            <Panel title="Elements" count={fact.elements.length}>
              {fact.elements.length === 0 ? (
                <Muted>None linked</Muted>
              ) : (
                <ul className="cl-list">
                  {fact.elements.map((element) => (
                    <li key={element.id}>
                      <button
                        type="button"
                        className="cl-link"
                        onClick={() => context.openItem('count', String(element.countNumber), countName(element.countNumber, element.countTitle))}
                      >
                        {elementName(element.countNumber, element.ordinal)}
                      </button>
                      <span className="grow">{element.title}</span>
                    </li>
                  ))}
                </ul>
              )}
            </Panel>
          )}
          {!compact && (fact.gaps.length > 0 || fact.contradictions.length > 0) && (
            <>
              <Panel title="Gaps" count={fact.gaps.length}>
                {fact.gaps.length === 0 ? (
                  <Muted>None</Muted>
                ) : (
                  <ul className="cl-list">
                    {fact.gaps.map((gap) => (
                      <li key={gap.id}>
                        <span className="grow">{gap.title}</span>
                        <LabelPill value={SEVERITIES[gap.severity]} />
                      </li>
                    ))}
                  </ul>
                )}
              </Panel>
              <Panel title="Contradictions" count={fact.contradictions.length}>
                {fact.contradictions.length === 0 ? (
                  <Muted>None</Muted>
                ) : (
                  <div>
                    {fact.contradictions.map((row) => (
                      <button key={row.id} type="button" className="cl-chip" onClick={() => context.openItem('contradiction', row.id, row.code)}>
                        {row.code}
                      </button>
                    ))}
                  </div>
                )}
              </Panel>
            </>
          )}
        </div>
      </div>
      {sheet && <FactSheet context={context} sheet={sheet} onClose={() => setSheet(null)} />}
    </div>
  );
}
