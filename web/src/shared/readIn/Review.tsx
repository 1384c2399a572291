// What the reading found, every item ticked, for the user to choose what enters the case.
import { useEffect, useRef, type ReactNode } from 'react';

import { countOf } from '../format/format';
import { boardDate } from './dates';
import { partyRoleLabel } from './labels';
import type { TickList, Ticks } from './proposal';
import type { Proposal } from './types';

function TriState({
  label,
  picked,
  total,
  onChange,
}: {
  label: string;
  picked: number;
  total: number;
  onChange: (all: boolean) => void;
}) {
  const box = useRef<HTMLInputElement>(null);
  const some = picked > 0 && picked < total;
  useEffect(() => {
    if (box.current) box.current.indeterminate = some;
  }, [some]);
  return (
    <label className="checkbox ri-group-head">
      <input
        ref={box}
        type="checkbox"
        checked={total > 0 && picked === total}
        disabled={total === 0}
        aria-checked={some ? 'mixed' : picked === total && total > 0}
        onChange={() => onChange(picked < total)}
      />
      <span>
        {label} · {picked} of {total}
      </span>
      <span className="ri-tag">Needs review</span>
    </label>
  );
}

function Group({
  label,
  hint,
  list,
  items,
  ticks,
  onTicks,
}: {
  label: string;
  hint?: string;
  list: TickList;
  items: ReadonlyArray<ReactNode>;
  ticks: Ticks;
  onTicks: (ticks: Ticks) => void;
}) {
  const picked = ticks[list];
  const set = (next: Set<number>) => onTicks({ ...ticks, [list]: next });
  return (
    <section className="ri-group" aria-label={label}>
      <TriState
        label={label}
        picked={picked.size}
        total={items.length}
        onChange={(all) => set(all ? new Set(items.map((_, at) => at)) : new Set())}
      />
      {hint && <p className="ri-hint">{hint}</p>}
      {items.length === 0 ? (
        <p className="ri-muted ri-none">None</p>
      ) : (
        <ul className="ri-items">
          {items.map((item, at) => (
            <li key={at}>
              <label className="checkbox">
                <input
                  type="checkbox"
                  checked={picked.has(at)}
                  onChange={() => {
                    const next = new Set(picked);
                    if (next.has(at)) next.delete(at);
                    else next.add(at);
                    set(next);
                  }}
                />
                <span>{item}</span>
              </label>
            </li>
          ))}
        </ul>
      )}
    </section>
  );
}

function where(paragraphs: ReadonlyArray<string | number>): string {
  return paragraphs.length > 0 ? ` · ¶${paragraphs[0]}` : '';
}

export function Review({
  proposal,
  paragraphs,
  referenced,
  ticks,
  onTicks,
}: {
  proposal: Proposal;
  paragraphs: number;
  referenced: number;
  ticks: Ticks;
  onTicks: (ticks: Ticks) => void;
}) {
  return (
    <div className="ri-review">
      <section className="ri-group" aria-label="The Pleading">
        <h3>The Pleading</h3>
        <label className="checkbox">
          <input type="checkbox" checked={ticks.caseDetails} onChange={() => onTicks({ ...ticks, caseDetails: !ticks.caseDetails })} />
          <span>Case details from the caption</span>
        </label>
        <p className="ri-hint">Court, case number and judge, only where the case has none.</p>
        <label className="checkbox">
          <input
            type="checkbox"
            checked={ticks.pleading}
            disabled={paragraphs === 0}
            onChange={() => onTicks({ ...ticks, pleading: !ticks.pleading })}
          />
          <span>Filed text · {countOf(paragraphs, 'paragraph')}</span>
        </label>
        <p className="ri-hint">Stored exactly as written. Allegations, not evidence.</p>
        {referenced > 0 && (
          <>
            <label className="checkbox">
              <input
                type="checkbox"
                checked={ticks.pleading && ticks.referenced}
                disabled={!ticks.pleading}
                onChange={() => onTicks({ ...ticks, referenced: !ticks.referenced })}
              />
              <span>Documents it refers to · {referenced}</span>
            </label>
            <p className="ri-hint">Added as not yet located.</p>
          </>
        )}
      </section>
      <Group
        label="Claims"
        list="counts"
        ticks={ticks}
        onTicks={onTicks}
        items={proposal.counts.map((count) => `Count ${count.number} · ${count.title}`)}
      />
      <Group
        label="Allegations"
        list="facts"
        hint="Each arrives as alleged, with the paragraph it came from. A pleading is not evidence."
        ticks={ticks}
        onTicks={onTicks}
        items={proposal.facts.map((fact) => fact.statement + where(fact.paragraphs))}
      />
      <Group
        label="Parties"
        list="parties"
        ticks={ticks}
        onTicks={onTicks}
        items={proposal.parties.map((party) => `${party.name} · ${partyRoleLabel(party.role)}`)}
      />
      <Group
        label="People"
        list="people"
        ticks={ticks}
        onTicks={onTicks}
        items={proposal.people.map((person) => (person.role ? `${person.fullName} · ${person.role}` : person.fullName))}
      />
      <Group
        label="Dates"
        list="dates"
        hint="Added to the chronology, unconfirmed, as the pleading states them. Quorvane does not calculate deadlines."
        ticks={ticks}
        onTicks={onTicks}
        items={proposal.dates.map((date) => `${boardDate(date.iso, date.display)} · ${date.title}${where(date.paragraphs)}`)}
      />
    </div>
  );
}
