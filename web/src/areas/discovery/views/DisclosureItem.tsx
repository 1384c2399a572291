// A disclosure's own view: its people, documents, damages and insurance, each a tab, with the
// details beside them and the sample's add buttons and removals for a disclosure served by us.
import { useQuery } from '@tanstack/react-query';
import { useCallback, useMemo, useState } from 'react';

import { formatDate, formatNumber, NONE } from '../../../shared/format/format';
import { ListGrid, SubTabs, type MenuEntry } from '../../../shared/grid';
import { canEditIn, ItemState, OpenInWindowButton } from '../../../shared/itemView';
import { readOf } from '../../../shared/readFailed';
import type { AreaContext, ItemViewProps } from '../../../shared/viewContext/context';
import { rowKey } from '../../../shared/rowKey';
import { exportDisclosure, removeFromDisclosure } from '../actions';
import { DAMAGE_COLUMNS, INSURANCE_COLUMNS, PERSON_COLUMNS } from '../columns';
import { disclosureKind, disclosureQuery, disclosuresEditable, type DisclosedDocument, type DisclosedPerson, type DisclosureDetailView } from '../data';
import { AddDocumentForm, AddPersonForm } from './DisclosureForms';
import { useDocumentColumns } from './disclosureParts';
import { BY_NAME, directionText, money } from './disclosureRows';
import { canDo, Muted } from './parts';

type ItemTab = 'people' | 'documents' | 'damages' | 'insurance';

export function DisclosureItem({ context, itemId, mode }: ItemViewProps) {
  const detail = useQuery(disclosureQuery(context.matterId, itemId));
  return (
    <ItemState thing="disclosure" cannotOpen="Can’t open these disclosures" read={readOf(detail)} ready={detail.data !== undefined}>
      {() => <DisclosureBody context={context} detail={detail.data!} mode={mode} />}
    </ItemState>
  );
}

function DisclosureBody({ context, detail, mode }: { context: AreaContext; detail: DisclosureDetailView; mode: ItemViewProps['mode'] }) {
  const [tab, setTab] = useState<ItemTab>('people');
  const [adding, setAdding] = useState<'person' | 'document' | null>(null);
  const compact = !canEditIn(mode);
  const ours = disclosuresEditable() && detail.direction === 'SERVED' && !compact;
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
