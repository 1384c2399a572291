// Small pieces every claims view uses: pills, the support meter, evidence chips, links.
import { UserRound } from 'lucide-react';
import { useCallback, useState, type ReactNode } from 'react';

import type { AreaContext } from '../../../shared/viewContext/context';
import type { ItemKind } from '../../../shared/viewContext/itemKinds';
import { NONE } from '../../../shared/format/format';
import { RELATIONS, type Tone } from '../../../service/contract/labels';
import { supportMeter, type Target } from '../data';
import './claims.css';

export { LabelPill, Pill } from '../../../shared/Pill';

export function Meter({ level, tone }: { level: number | null | undefined; tone: Tone }) {
  const meter = supportMeter(level);
  if (!meter) return <>{NONE}</>;
  return (
    <span className="cl-meter" role="img" aria-label={meter.label} title={meter.label}>
      {[0, 1, 2, 3, 4].map((at) => (
        <span key={at} className={at < meter.filled ? `cl-seg on ${tone}` : 'cl-seg'} />
      ))}
    </span>
  );
}

export function EvidenceChip({
  code,
  relation,
  onOpen,
}: {
  code: string;
  relation: keyof typeof RELATIONS;
  onOpen: () => void;
}) {
  const apart = relation === 'CONTRADICTS' ? ' contradicts' : relation === 'CONTEXT' ? ' context' : '';
  return (
    <button
      type="button"
      className={`cl-chip${apart}`}
      title={`${code} · ${RELATIONS[relation].label}`}
      onClick={(event) => {
        event.stopPropagation();
        onOpen();
      }}
      onDoubleClick={(event) => event.stopPropagation()}
    >
      {code}
    </button>
  );
}

/** Opens what a link names: an item or an area. */
export function openTarget(context: AreaContext, target: Target, title: string): void {
  if (!target) return;
  if ('area' in target) context.openArea(target.area);
  else context.openItem(target.item as ItemKind, target.id, title);
}

export function LinkText({ onOpen, children, title }: { onOpen: (() => void) | null; children: ReactNode; title?: string }) {
  if (!onOpen) return <span title={title}>{children}</span>;
  return (
    <button type="button" className="cl-link" title={title} onClick={onOpen}>
      {children}
    </button>
  );
}

export function SourceChip({
  context,
  source,
  target,
}: {
  context: AreaContext;
  source: { kind: string; label: string; detail: string | null };
  target: Target;
}) {
  const testimony = source.kind === 'TESTIMONY';
  const body = (
    <>
      {testimony && <UserRound aria-hidden className="cl-person" />}
      {source.label}
    </>
  );
  if (!target) {
    return (
      <span className="cl-chip plain" title={source.detail ?? undefined}>
        {body}
      </span>
    );
  }
  return (
    <button type="button" className="cl-chip" title={source.detail ?? undefined} onClick={() => openTarget(context, target, source.label)}>
      {body}
    </button>
  );
}

export function Panel({ title, count, actions, children }: { title: string; count?: number; actions?: ReactNode; children: ReactNode }) {
  return (
    <section className="cl-panel">
      <header>
        <h3>
          {title}
          {count !== undefined && <span className="count">{count}</span>}
        </h3>
        {actions}
      </header>
      {children}
    </section>
  );
}

export function Muted({ tone, children }: { tone?: Tone; children: ReactNode }) {
  return <p className={tone ? `cl-muted cl-${tone}` : 'cl-muted'}>{children}</p>;
}

/** Every list's row id. */
export const rowKey = (row: { id: string }): string => row.id;

/** The grid's selection, kept only when the rows chosen change, so a refresh does not re-render for nothing. */
export function useSelected<T extends { id: string }>(): [T[], (rows: T[]) => void] {
  const [selected, setSelected] = useState<T[]>([]);
  const update = useCallback((rows: T[]) => {
    setSelected((current) =>
      current.length === rows.length && current.every((row, at) => row === rows[at]) ? current : rows,
    );
  }, []);
  return [selected, update];
}
