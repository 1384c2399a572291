// The Disclosures area: the disclosures and every person and document they name, the
// disclosure's item view with its four tabs, the sample's add forms, and the CSV export.
import { useQueries, useQuery } from '@tanstack/react-query';
import { FileCheck2 } from 'lucide-react';
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';

import { isApiError } from '../../../service/errors';
import { openWays } from '../../../shared/listView';
import type { AreaContext, ItemViewProps, ListViewProps } from '../../../shared/viewContext/context';
import { Field, FieldGrid, FormSheet, TextInput } from '../../../shared/formSheet';
import { countOf, formatDate, formatMoney, formatNumber, NONE } from '../../../shared/format/format';
import { filterRows, ListGrid, ListToolbar, SubTabs, type Column, type MenuEntry } from '../../../shared/grid';
import { Inspector, inspectorRow } from '../../../shared/inspector';
import { canEditIn, ItemState, OpenInWindowButton } from '../../../shared/itemView';
import { addDocument, addPerson, codesOf, exportDisclosure, removeFromDisclosure } from '../actions';
import {
  DAMAGE_COLUMNS,
  describedDocument,
  DISCLOSURE_COLUMNS,
  disclosedIn,
  documentColumns,
  INSURANCE_COLUMNS,
  PERSON_COLUMNS,
  type InDisclosure,
} from '../columns';
import {
  disclosureKind,
  disclosureQuery,
  disclosuresQuery,
  isLive,
  type DisclosedDocument,
  type DisclosedPerson,
  type DisclosureDetailView,
  type DisclosureView,
} from '../data';
import { canDo, CodeChips, isFiltered, LinkText, Muted, rowKey, useSelected } from './parts';

type ListTab = 'disclosures' | 'people' | 'documents';
const keyOf = (row: { key: string }) => row.key;
const BY_SERVED = { key: 'served', direction: 'asc' } as const;
const BY_NAME = { key: 'name', direction: 'asc' } as const;

const directionText = (row: Pick<DisclosureView, 'draft' | 'direction'>) =>
  row.draft ? 'Draft' : row.direction === 'SERVED' ? 'Served by us' : 'Served on us';
const money = (value: number | null) => (value === null ? NONE : formatMoney(value, 'USD'));

/** A stable opener for the evidence chips, so the documents' columns are made once per view. */
function useDocumentColumns(context: AreaContext) {
  const latest = useRef(context);
  latest.current = context;
  return useMemo(() => {
    const proxy = {
      ...latest.current,
      openItem: (...args: Parameters<AreaContext['openItem']>) => latest.current.openItem(...args),
    } as AreaContext;
    return documentColumns((row) => <CodeChips context={proxy} codes={row.evidence} />);
  }, []);
}

/** People and documents are removed from one disclosure served by us, on the sample backend. */
function removable(context: AreaContext, capability: 'person.edit' | 'evidence.edit', disclosure: Pick<DisclosureView, 'direction' | 'draft'> | null): boolean {
  return !isLive() && canDo(context, capability) && disclosure !== null && disclosure.direction === 'SERVED';
}

export function DisclosuresList({ context }: ListViewProps) {
  const { matterId, setStatus } = context;
  const list = useQuery(disclosuresQuery(matterId));
  const [tab, setTab] = useState<ListTab>('disclosures');
  const [filter, setFilter] = useState('');
  const disclosures = list.data?.items ?? [];
  const details = useQueries({
    queries: tab === 'disclosures' ? [] : disclosures.map((row) => disclosureQuery(matterId, row.id)),
  });
  // The rows are made again only when a disclosure has been read again, so the grids keep them.
  const stamp = details.map((query) => query.dataUpdatedAt).join();
  const { people, documents } = useMemo(() => {
    const loaded = details.flatMap((query) => (query.data ? [query.data] : []));
    return {
      people: loaded.flatMap((detail) =>
        detail.peopleList.map((row): InDisclosure<DisclosedPerson> => ({ ...row, key: `${detail.id}/${row.id}`, rowId: row.id, disclosure: detail })),
      ),
      documents: loaded.flatMap((detail) =>
        detail.documentList.map((row): InDisclosure<DisclosedDocument> => ({ ...row, key: `${detail.id}/${row.id}`, rowId: row.id, disclosure: detail })),
      ),
    };
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [stamp]);
  useEffect(() => () => setStatus(null), [setStatus]);
  const changeTab = (key: string) => setTab(key as ListTab);

  return (
    <div className="list-split">
      <div className="list-view">
        <ListToolbar
          title="Disclosures"
          total={list.data?.total}
          inspector={{ shown: context.inspector, toggle: context.toggleInspector }}
          filter={{ value: filter, onChange: setFilter }}
        />
        <SubTabs
          tabs={[
            { key: 'disclosures', label: 'Disclosures', count: disclosures.length },
            { key: 'people', label: 'People' },
            { key: 'documents', label: 'Documents' },
          ]}
          active={tab}
          onChange={changeTab}
        />
        {tab === 'disclosures' && <DisclosureGrid context={context} rows={disclosures} loading={list.isPending} filter={filter} />}
        {tab === 'people' && <PeopleGrid context={context} rows={people} loading={list.isPending || details.some((q) => q.isPending)} filter={filter} />}
        {tab === 'documents' && (
          <DocumentsGrid context={context} rows={documents} loading={list.isPending || details.some((q) => q.isPending)} filter={filter} />
        )}
      </div>
    </div>
  );
}

function statusFor(setStatus: (text: string | null) => void, noun: string, total: number) {
  return (text: string | null) => setStatus(text === null || /selected$/.test(text) ? text : countOf(total, noun, noun === 'person' ? 'people' : undefined));
}

function DisclosureGrid({ context, rows, loading, filter }: { context: AreaContext; rows: DisclosureView[]; loading: boolean; filter: string }) {
  const [selected, setSelected] = useSelected<DisclosureView>();
  const shown = useMemo(() => filterRows(rows, filter, (row) => [row.title, row.party]), [rows, filter]);
  const status = useCallback(statusFor(context.setStatus, 'item', rows.length), [context.setStatus, rows.length]);
  const menu = (chosen: DisclosureView[]): MenuEntry[] => {
    const one = chosen.length === 1 ? chosen[0]! : null;
    return one && context.can('disclosure.export') ? [{ label: 'Export…', run: () => void exportDisclosure(context.matterId, one) }] : [];
  };
  const inspected = inspectorRow(context.inspector, selected);
  return (
    <div className="list-split">
      <div className="dv-column">
        <ListGrid
          label="Disclosures"
          rows={shown}
          rowId={rowKey}
          columns={DISCLOSURE_COLUMNS}
          defaultSort={BY_SERVED}
          loading={loading}
          filtered={isFiltered(filter)}
          empty="No disclosures"
          {...openWays(context, (row: (typeof shown)[number]) => ({ kind: 'disclosure', id: row.id, title: row.title }))}
          menuItems={menu}
          onSelectionChange={setSelected}
          setStatus={status}
          minWidth={860}
        />
      </div>
      {inspected && <DisclosureInspector disclosure={inspected} />}
    </div>
  );
}

function DisclosureInspector({ disclosure }: { disclosure: DisclosureView }) {
  return (
    <Inspector
      icon={FileCheck2}
      title={disclosure.title}
      subtitle={`${disclosure.rule} · ${directionText(disclosure)}`}
      fields={[
        { label: 'Party', value: disclosure.party ?? NONE },
        { label: 'Served', value: formatDate(disclosure.servedAt) },
        { label: 'Kind', value: disclosureKind(disclosure) },
        { label: 'People', value: formatNumber(disclosure.people) },
        { label: 'Documents', value: formatNumber(disclosure.documents) },
        { label: 'Damages', value: money(disclosure.damagesTotal) },
        { label: 'Insurance', value: formatNumber(disclosure.insurance) },
      ]}
    />
  );
}

const PEOPLE_IN: ReadonlyArray<Column<InDisclosure<DisclosedPerson>>> = [...(PERSON_COLUMNS as unknown as Array<Column<InDisclosure<DisclosedPerson>>>), disclosedIn<DisclosedPerson>()];

function onlyDisclosure<R extends { disclosure: Pick<DisclosureView, 'id' | 'title' | 'direction' | 'draft'> }>(rows: readonly R[]) {
  const first = rows[0]?.disclosure ?? null;
  return first && rows.every((row) => row.disclosure.id === first.id) ? first : null;
}

function PeopleGrid({ context, rows, loading, filter }: { context: AreaContext; rows: InDisclosure<DisclosedPerson>[]; loading: boolean; filter: string }) {
  const [selected, setSelected] = useSelected<InDisclosure<DisclosedPerson>>();
  const shown = useMemo(() => filterRows(rows, filter, (row) => [row.name, row.role, row.subjects, row.disclosure.title]), [rows, filter]);
  const status = useCallback(statusFor(context.setStatus, 'person', rows.length), [context.setStatus, rows.length]);
  const menu = (chosen: InDisclosure<DisclosedPerson>[]): MenuEntry[] => {
    const disclosure = onlyDisclosure(chosen);
    if (!disclosure || !removable(context, 'person.edit', disclosure)) return [];
    return [
      {
        label: `Remove from ${disclosure.title}`,
        danger: true,
        run: () => void removeFromDisclosure(context.matterId, disclosure, { list: 'people', rows: chosen.map(({ key: _k, rowId, disclosure: _d, ...row }) => ({ ...row, id: rowId })) }),
      },
    ];
  };
  const inspected = inspectorRow(context.inspector, selected);
  return (
    <div className="list-split">
      <div className="dv-column">
        <ListGrid
          label="People"
          rows={shown}
          rowId={keyOf}
          columns={PEOPLE_IN}
          defaultSort={BY_NAME}
          loading={loading}
          filtered={isFiltered(filter)}
          empty="No people disclosed"
          onOpen={(row) => row.witnessId && context.openItem('witness', row.witnessId, row.name)}
          menuItems={menu}
          onSelectionChange={setSelected}
          setStatus={status}
          minWidth={960}
        />
      </div>
      {inspected && <PersonInspector context={context} person={inspected} />}
    </div>
  );
}

function PersonInspector({ context, person }: { context: AreaContext; person: InDisclosure<DisclosedPerson> }) {
  const witnessId = person.witnessId;
  return (
    <Inspector
      title={person.name}
      subtitle={person.role}
      fields={[
        { label: 'Contact', value: person.contact ?? NONE },
        { label: 'Subjects', value: person.subjects },
        {
          label: 'Disclosed in',
          value: (
            <LinkText onOpen={() => context.openItem('disclosure', person.disclosure.id, person.disclosure.title)}>
              {`${person.disclosure.title} · ${formatDate(person.disclosure.servedAt)}`}
            </LinkText>
          ),
        },
        { label: 'Witness', value: witnessId ? <LinkText onOpen={() => context.openItem('witness', witnessId, person.name)}>{person.name}</LinkText> : NONE },
      ]}
    />
  );
}

function DocumentsGrid({ context, rows, loading, filter }: { context: AreaContext; rows: InDisclosure<DisclosedDocument>[]; loading: boolean; filter: string }) {
  const [selected, setSelected] = useSelected<InDisclosure<DisclosedDocument>>();
  const base = useDocumentColumns(context);
  const columns = useMemo(() => [...(base as unknown as Array<Column<InDisclosure<DisclosedDocument>>>), disclosedIn<DisclosedDocument>()], [base]);
  const shown = useMemo(
    () => filterRows(rows, filter, (row) => [row.description, row.category, row.custodian, row.range, ...row.evidence]),
    [rows, filter],
  );
  const status = useCallback(statusFor(context.setStatus, 'document', rows.length), [context.setStatus, rows.length]);
  const menu = (chosen: InDisclosure<DisclosedDocument>[]): MenuEntry[] => {
    const disclosure = onlyDisclosure(chosen);
    if (!disclosure || !removable(context, 'evidence.edit', disclosure)) return [];
    return [
      {
        label: `Remove from ${disclosure.title}`,
        danger: true,
        run: () =>
          void removeFromDisclosure(context.matterId, disclosure, {
            list: 'documents',
            rows: chosen.map(({ key: _k, rowId, disclosure: _d, ...row }) => ({ ...row, id: rowId })),
          }),
      },
    ];
  };
  const inspected = inspectorRow(context.inspector, selected);
  return (
    <div className="list-split">
      <div className="dv-column">
        <ListGrid
          label="Documents"
          rows={shown}
          rowId={keyOf}
          columns={columns}
          loading={loading}
          filtered={isFiltered(filter)}
          empty="No documents disclosed"
          onOpen={(row) => row.evidence[0] && context.openItem('evidence', row.evidence[0].toLowerCase(), row.evidence[0])}
          menuItems={menu}
          onSelectionChange={setSelected}
          setStatus={status}
          minWidth={1100}
        />
      </div>
      {inspected && <DocumentInspector context={context} document={inspected} />}
    </div>
  );
}

function DocumentInspector({ context, document }: { context: AreaContext; document: InDisclosure<DisclosedDocument> }) {
  return (
    <Inspector
      title={describedDocument(document)}
      subtitle={document.category}
      fields={[
        { label: 'Custodian', value: document.custodian ?? NONE },
        { label: 'Range', value: document.range ?? NONE },
        {
          label: 'Disclosed in',
          value: (
            <LinkText onOpen={() => context.openItem('disclosure', document.disclosure.id, document.disclosure.title)}>
              {`${document.disclosure.title} · ${formatDate(document.disclosure.servedAt)}`}
            </LinkText>
          ),
        },
        { label: 'Evidence', value: document.evidence.length > 0 ? <CodeChips context={context} codes={document.evidence} /> : 'Not in the vault' },
      ]}
    />
  );
}

// ——— The disclosure's item view ———

type ItemTab = 'people' | 'documents' | 'damages' | 'insurance';

export function DisclosureItem({ context, itemId, mode }: ItemViewProps) {
  const detail = useQuery(disclosureQuery(context.matterId, itemId));
  if (detail.error && !detail.isPending && detail.data === undefined) {
    const missing = isApiError(detail.error) && detail.error.status === 404;
    return <div className="view-state">{missing ? 'Not found' : 'Can’t open these disclosures'}</div>;
  }
  return (
    <ItemState thing="disclosure" loading={detail.isPending} error={detail.error} ready={detail.data !== undefined}>
      {() => <DisclosureBody context={context} detail={detail.data!} mode={mode} />}
    </ItemState>
  );
}

function DisclosureBody({ context, detail, mode }: { context: AreaContext; detail: DisclosureDetailView; mode: ItemViewProps['mode'] }) {
  const [tab, setTab] = useState<ItemTab>('people');
  const [adding, setAdding] = useState<'person' | 'document' | null>(null);
  const compact = !canEditIn(mode);
  const ours = !isLive() && detail.direction === 'SERVED' && !compact;
  const columns = useDocumentColumns(context);
  const people = useMemo(() => detail.peopleList, [detail]);
  const documents = useMemo(() => detail.documentList, [detail]);
  const noStatus = useCallback(() => undefined, []);

  const personMenu = (chosen: DisclosedPerson[]): MenuEntry[] =>
    ours && canDo(context, 'person.edit') && chosen.length > 0
      ? [
          {
            label: chosen.length === 1 ? 'Remove from Disclosures' : `Remove ${chosen.length} People`,
            danger: true,
            run: () => void removeFromDisclosure(context.matterId, detail, { list: 'people', rows: chosen }),
          },
        ]
      : [];
  const documentMenu = (chosen: DisclosedDocument[]): MenuEntry[] =>
    ours && canDo(context, 'evidence.edit') && chosen.length > 0
      ? [
          {
            label: chosen.length === 1 ? 'Remove from Disclosures' : `Remove ${chosen.length} Documents`,
            danger: true,
            run: () => void removeFromDisclosure(context.matterId, detail, { list: 'documents', rows: chosen }),
          },
        ]
      : [];

  return (
    <div className="dv-item">
      <header className="dv-item-head">
        <h1 className="selectable">{detail.title}</h1>
        {ours && tab === 'people' && canDo(context, 'person.edit') && (
          <button type="button" className="btn" onClick={() => setAdding('person')}>
            Add person
          </button>
        )}
        {ours && tab === 'documents' && canDo(context, 'evidence.edit') && (
          <button type="button" className="btn" onClick={() => setAdding('document')}>
            Add document
          </button>
        )}
        {!compact && context.can('disclosure.export') && (
          <button type="button" className="btn" onClick={() => void exportDisclosure(context.matterId, detail)}>
            Export
          </button>
        )}
        <OpenInWindowButton mode={mode} onOpen={() => context.openWindow('disclosure', detail.id, detail.title)} />
      </header>
      <SubTabs
        tabs={[
          { key: 'people', label: 'People', count: detail.peopleList.length },
          { key: 'documents', label: 'Documents', count: detail.documentList.length },
          { key: 'damages', label: 'Damages', count: detail.damages.length },
          { key: 'insurance', label: 'Insurance', count: detail.insuranceList.length },
        ]}
        active={tab}
        onChange={(key) => setTab(key as ItemTab)}
      />
      <div className="dv-item-main">
        <div className="dv-column">
          {tab === 'people' && (
            <ListGrid label="People" rows={people} rowId={rowKey} columns={PERSON_COLUMNS} defaultSort={BY_NAME} empty="No people"
              onOpen={(row) => row.witnessId && context.openItem('witness', row.witnessId, row.name)} menuItems={personMenu}
              setStatus={noStatus} minWidth={760} />
          )}
          {tab === 'documents' && (
            <ListGrid label="Documents" rows={documents} rowId={rowKey} columns={columns} empty="No documents"
              onOpen={(row) => row.evidence[0] && context.openItem('evidence', row.evidence[0].toLowerCase(), row.evidence[0])}
              menuItems={documentMenu} setStatus={noStatus} minWidth={900} />
          )}
          {tab === 'damages' && <ListGrid label="Damages" rows={detail.damages} rowId={rowKey} columns={DAMAGE_COLUMNS} empty="No damages" setStatus={noStatus} />}
          {tab === 'insurance' && (
            <ListGrid label="Insurance" rows={detail.insuranceList} rowId={rowKey} columns={INSURANCE_COLUMNS} empty="No insurance agreements" setStatus={noStatus} />
          )}
        </div>
        {!compact && (
          <aside className="dv-side" aria-label="Details">
            <h4>Details</h4>
            <h3 className="selectable">{detail.title}</h3>
            <Muted>{`${detail.rule} · ${directionText(detail)}`}</Muted>
            <dl className="dv-dl">
              <dt>Party</dt>
              <dd>{detail.party ?? NONE}</dd>
              <dt>Served</dt>
              <dd>{formatDate(detail.servedAt)}</dd>
              <dt>Kind</dt>
              <dd>{disclosureKind(detail)}</dd>
              <dt>People</dt>
              <dd>{formatNumber(detail.people)}</dd>
              <dt>Documents</dt>
              <dd>{formatNumber(detail.documents)}</dd>
              <dt>Damages</dt>
              <dd>{money(detail.damagesTotal)}</dd>
              <dt>Insurance</dt>
              <dd>{formatNumber(detail.insurance)}</dd>
            </dl>
          </aside>
        )}
      </div>
      {adding === 'person' && <AddPersonForm context={context} detail={detail} onClose={() => setAdding(null)} />}
      {adding === 'document' && <AddDocumentForm context={context} detail={detail} onClose={() => setAdding(null)} />}
    </div>
  );
}

function AddPersonForm({ context, detail, onClose }: { context: AreaContext; detail: DisclosureDetailView; onClose: () => void }) {
  const [draft, setDraft] = useState({ name: '', role: '', contact: '', subjects: '' });
  const set = (field: keyof typeof draft) => (event: { target: { value: string } }) => setDraft((was) => ({ ...was, [field]: event.target.value }));
  return (
    <FormSheet
      title={`Add a person to ${detail.title}`}
      submitLabel="Add"
      width={560}
      canSubmit={draft.name.trim() !== '' && draft.subjects.trim() !== ''}
      onClose={onClose}
      onSubmit={() =>
        addPerson(context.matterId, detail, {
          name: draft.name.trim(),
          role: draft.role.trim() || null,
          contact: draft.contact.trim() || null,
          subjects: draft.subjects.trim(),
          witnessId: null,
        })
      }
    >
      <FieldGrid>
        <Field label="Name">
          <TextInput value={draft.name} onChange={set('name')} autoFocus />
        </Field>
        <Field label="Role">
          <TextInput value={draft.role} onChange={set('role')} />
        </Field>
        <Field label="Subjects of information" wide>
          <TextInput value={draft.subjects} onChange={set('subjects')} />
        </Field>
        <Field label="Contact" wide>
          <TextInput value={draft.contact} onChange={set('contact')} />
        </Field>
      </FieldGrid>
    </FormSheet>
  );
}

/** The sample client's short name, which most of its documents come from. */
const CLIENT_SHORT = 'Harlow Foods';

function AddDocumentForm({ context, detail, onClose }: { context: AreaContext; detail: DisclosureDetailView; onClose: () => void }) {
  const [draft, setDraft] = useState({ description: '', category: '', custodian: CLIENT_SHORT, range: '', evidence: '' });
  const set = (field: keyof typeof draft) => (event: { target: { value: string } }) => setDraft((was) => ({ ...was, [field]: event.target.value }));
  return (
    <FormSheet
      title={`Add a document to ${detail.title}`}
      submitLabel="Add"
      width={560}
      canSubmit={draft.description.trim() !== ''}
      onClose={onClose}
      onSubmit={() =>
        addDocument(context.matterId, detail, {
          description: draft.description.trim(),
          category: draft.category.trim() || 'Other',
          custodian: draft.custodian.trim() || null,
          range: draft.range.trim() || null,
          evidence: codesOf(draft.evidence),
        })
      }
    >
      <FieldGrid>
        <Field label="Description" wide>
          <TextInput value={draft.description} onChange={set('description')} autoFocus />
        </Field>
        <Field label="Category">
          <TextInput value={draft.category} onChange={set('category')} />
        </Field>
        <Field label="Custodian">
          <TextInput value={draft.custodian} onChange={set('custodian')} />
        </Field>
        <Field label="Range" hint="Bates or evidence code range, as disclosed.">
          <TextInput value={draft.range} onChange={set('range')} />
        </Field>
        <Field label="Evidence" hint="Evidence codes, separated by commas.">
          <TextInput mono value={draft.evidence} onChange={set('evidence')} />
        </Field>
      </FieldGrid>
    </FormSheet>
  );
}
