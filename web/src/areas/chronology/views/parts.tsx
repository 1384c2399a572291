// Small pieces every chronology view uses: evidence chips, linked sections, the selection hook.
import { useCallback, useState, type ReactNode } from 'react';

import type { AreaContext } from '../../../shared/viewContext/context';
import type { ItemKind } from '../../../shared/viewContext/itemKinds';
import { NONE } from '../../../shared/format/format';
import type { CountRef, Ref } from '../data';
import { countName } from '../data';
import './chronology.css';

export { LabelPill, Pill } from '../../../shared/Pill';

export function EvidenceChips({ context, evidence }: { context: AreaContext; evidence: readonly Ref[] }) {
  if (evidence.length === 0) return <>{NONE}</>;
  return (
    <>
      {evidence.map((item) => (
        <button
          key={item.id}
          type="button"
          className="chron-chip"
          title={`Open ${item.label}`}
          onClick={(event) => {
            event.stopPropagation();
            context.openItem('evidence', item.id, item.label);
          }}
          onDoubleClick={(event) => event.stopPropagation()}
        >
          {item.label}
        </button>
      ))}
    </>
  );
}

export function LinkList({ context, kind, items }: { context: AreaContext; kind: ItemKind | null; items: readonly Ref[] }) {
  return (
    <ul className="chron-list">
      {items.map((item) => (
        <li key={item.id}>
          {kind ? (
            <button type="button" className="chron-link" onClick={() => context.openItem(kind, item.id, item.label)}>
              {item.label}
            </button>
          ) : (
            <span>{item.label}</span>
          )}
        </li>
      ))}
    </ul>
  );
}

/** The inspector's linked sections, each left out when empty. */
export function linkedSections(
  context: AreaContext,
  links: { evidence?: readonly Ref[]; facts?: readonly Ref[]; counts?: readonly CountRef[]; people?: readonly Ref[]; peopleTitle?: string; transactions?: readonly Ref[] },
): Array<{ title: string; count: number; content: ReactNode }> {
  const sections: Array<{ title: string; count: number; content: ReactNode }> = [];
  const add = (title: string, kind: ItemKind | null, items: readonly Ref[] | undefined) => {
    if (items && items.length > 0) sections.push({ title, count: items.length, content: <LinkList context={context} kind={kind} items={items} /> });
  };
  add('Evidence', 'evidence', links.evidence);
  add('Facts', 'fact', links.facts);
  add('Counts', 'count', links.counts?.map((count) => ({ id: String(count.number), label: countName(count.number) })));
  add(links.peopleTitle ?? 'People', 'witness', links.people);
  add('Transactions', 'transaction', links.transactions);
  return sections;
}

export function Panel({ title, count, children }: { title: string; count?: number; children: ReactNode }) {
  return (
    <section className="chron-panel">
      <h3>
        {title}
        {count !== undefined && <span className="count">{count}</span>}
      </h3>
      {children}
    </section>
  );
}

export const rowKey = (row: { id: string }): string => row.id;

/** The grid's selection, replaced only when the rows chosen change. */
export function useSelected<T extends { id: string }>(): [T[], (rows: T[]) => void] {
  const [selected, setSelected] = useState<T[]>([]);
  const update = useCallback((rows: T[]) => {
    setSelected((current) => (current.length === rows.length && current.every((row, at) => row === rows[at]) ? current : rows));
  }, []);
  return [selected, update];
}

export const canWrite = (context: AreaContext, capability: Parameters<AreaContext['can']>[0]) =>
  context.can(capability) && !context.readOnly;
