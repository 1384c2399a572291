// Small pieces every chronology view uses: evidence chips, linked sections, panels.
import type { ReactNode } from 'react';

import type { AreaContext } from '../../../shared/viewContext/context';
import type { ItemKind } from '../../../shared/viewContext/itemKinds';
import { NONE } from '../../../shared/format/format';
import { LinkText } from '../../../shared/LinkText';
import type { CountRef, Ref } from '../data';
import { countName } from '../data';
import './chronology.css';

export { LinkText } from '../../../shared/LinkText';
export { Muted } from '../../../shared/Muted';
export { Panel } from '../../../shared/Panel';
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
          <LinkText onOpen={kind ? () => context.openItem(kind, item.id, item.label) : null}>{item.label}</LinkText>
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

export const canWrite = (context: AreaContext, capability: Parameters<AreaContext['can']>[0]) =>
  context.can(capability) && !context.readOnly;
