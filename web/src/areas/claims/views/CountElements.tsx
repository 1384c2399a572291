// A count's Elements sub-tab: the elements with the one chosen in detail.
import { useState } from 'react';

import type { AreaContext } from '../../../shared/viewContext/context';
import { formatDate } from '../../../shared/format/format';
import { ListGrid, type Column, type MenuEntry } from '../../../shared/grid';
import { BASES, FACT_STATUSES } from '../../../service/contract/labels';
import { rowKey } from '../../../shared/rowKey';
import { elementName, type CountDetailView, type ElementDetailView } from '../data';
import { AssessForm } from './CountForms';
import { EvidenceChip, LabelPill, Muted, Panel, Pill } from './parts';
import { COUNT_ELEMENT_COLUMNS, canAssess, copyElements } from './countParts';

export function CountElements({
  context,
  count,
  element,
  compact,
  onSelect,
}: {
  context: AreaContext;
  count: CountDetailView;
  element: ElementDetailView | null;
  compact: boolean;
  onSelect: (id: string | null) => void;
}) {
  const [assessing, setAssessing] = useState<ElementDetailView | null>(null);
  const pleaded = element ? count.allegations.filter((row) => row.elementIds.includes(element.id)) : [];
  const proof = element ? count.facts.filter((fact) => fact.elementIds.includes(element.id)) : [];
  const menu = (rows: ElementDetailView[]): MenuEntry[] => {
    const one = rows.length === 1 ? rows[0]! : null;
    if (!one) return [];
    const entries: MenuEntry[] = [];
    if (canAssess(context)) entries.push({ label: 'Assess Element…', run: () => setAssessing(one) });
    entries.push({ label: 'Copy Element', run: () => copyElements([one]) });
    return entries;
  };
  return (
    <>
      <div className="cl-elements-grid">
        <ListGrid
          label="Elements"
          rows={count.elements}
          rowId={rowKey}
          columns={COUNT_ELEMENT_COLUMNS as ReadonlyArray<Column<ElementDetailView>>}
          defaultSort={{ key: 'ordinal', direction: 'asc' }}
          empty="No elements yet"
          onOpen={(row) => canAssess(context) && setAssessing(row)}
          menuItems={menu}
          onSelectionChange={(rows) => rows[0] && onSelect(rows[0].id)}
          noun={['element', 'elements']}
          minWidth={760}
        />
      </div>
      {element && (
        <div className="cl-element-detail">
          <div>
            <h3 className="cl-bold">
              {elementName(element.countNumber, element.ordinal)} {element.title}
            </h3>
            <p className="cl-statement">{element.statement}</p>
          </div>
          <div className="cl-panels">
            <Panel title="Pleaded" count={pleaded.length}>
              {pleaded.length === 0 ? (
                <Muted>Nothing pleaded</Muted>
              ) : (
                <ul className="cl-list">
                  {pleaded.map((row) => (
                    <li key={row.id}>
                      <span className="cl-bold">¶ {row.paragraph}</span>
                      <span className="grow">{row.text}</span>
                      <Pill>Allegation</Pill>
                      <span className="cl-muted">
                        {row.pleading} · {formatDate(row.filedAt)}
                      </span>
                    </li>
                  ))}
                </ul>
              )}
            </Panel>
            <Panel title="Proof" count={proof.length}>
              {proof.length === 0 ? (
                <Muted>No facts linked</Muted>
              ) : (
                <ul className="cl-list">
                  {proof.map((fact) => (
                    <li key={fact.id} title="Double-click to open" onDoubleClick={() => context.openItem('fact', fact.id, `Fact ${fact.number}`)}>
                      <span className="cl-bold">F{fact.number}</span>
                      <span className="grow">{fact.statement}</span>
                      <LabelPill value={FACT_STATUSES[fact.status]} />
                      <span>
                        {fact.evidence.length === 0 ? (
                          <span className="cl-red">No evidence</span>
                        ) : (
                          fact.evidence.map((link) => (
                            <EvidenceChip key={link.linkId} code={link.code} relation={link.relation} onOpen={() => context.openItem('evidence', link.id, link.code)} />
                          ))
                        )}
                      </span>
                      {!compact &&
                        fact.witnesses.map((person) => (
                          <span key={person.linkId} className="cl-muted">
                            {person.name} ({BASES[person.basis].toLowerCase()})
                          </span>
                        ))}
                    </li>
                  ))}
                </ul>
              )}
            </Panel>
          </div>
        </div>
      )}
      {assessing && <AssessForm matterId={context.matterId} element={assessing} title={assessing.title} onClose={() => setAssessing(null)} />}
    </>
  );
}
