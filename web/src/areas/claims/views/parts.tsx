// Small pieces every claims view uses: pills, the support meter, evidence chips, links.
import { UserRound } from 'lucide-react';

import type { AreaContext } from '../../../shared/viewContext/context';
import type { ItemKind } from '../../../shared/viewContext/itemKinds';
import { NONE } from '../../../shared/format/format';
import { RELATIONS, type Tone } from '../../../service/contract/labels';
import { supportMeter, type Target } from '../data';
import './claims.css';

export { LinkText } from '../../../shared/LinkText';
export { Muted } from '../../../shared/Muted';
export { Panel } from '../../../shared/Panel';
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
