// What the Damages list, its inspector and a damage's item view share: who may edit or approve,
// the AI question about a line, its status pills, its calculated figure, its range and the
// attorney's approval.
import type { AreaContext } from '../../../shared/viewContext/context';
import { NONE } from '../../../shared/format/format';
import { Checkbox } from '../../../shared/formSheet';
import { setApproval, applyCalculatedFigure } from '../actions';
import { formatAmount, formatInputValue } from '../amounts';
import { calculated, differs } from '../damages';
import type { DamageRow } from '../columns';
import type { DamageInput, DamageView } from '../data';
import { Pill } from './parts';

export const formatInputValueOf = (input: DamageInput) => formatInputValue(input.value, input.unit);
export const canEdit = (context: AreaContext) => context.can('damages.edit') && !context.readOnly;
export const canApprove = (context: AreaContext) => context.can('damages.approve') && !context.readOnly;

export function askAbout(context: AreaContext, row: DamageRow): void {
  const count = row.counts[0];
  const focus = count ? { countId: String(count.number), label: row.code } : null;
  context.askAi(`How well supported is ${row.code}, ${row.theory} (${formatAmount(row.amount, row.currency)})? What is missing for disclosure?`, focus);
}

export function StatusPills({ line }: { line: DamageView }) {
  return (
    <>
      {line.computed && <Pill tone="violet">Computed</Pill>}
      {line.attorneyApproved && <Pill tone="green">Attorney approved</Pill>}
      {line.disclosureReady && <Pill tone="brand">Disclosure ready</Pill>}
      {line.expertNeeded && <Pill tone="amber">Expert</Pill>}
    </>
  );
}

/** "Calculated": the value, or "—" with the reason as tooltip; "Differs" and "Use" when it is not the claim. */
export function Calculated({ context, line }: { context: AreaContext; line: DamageView }) {
  const result = calculated(line);
  if (!result) return null;
  if (!result.ok) return <span title={result.reason}>{NONE}</span>;
  return (
    <span className="chron-buttons">
      <span className="chron-num">{formatAmount(result.value, line.currency)}</span>
      {differs(line) && <Pill tone="amber">Differs</Pill>}
      {differs(line) && canEdit(context) && (
        <button type="button" className="btn" onClick={() => void applyCalculatedFigure(context.matterId, line, result.value)}>
          Use
        </button>
      )}
    </span>
  );
}

export function rangeText(line: DamageView): string | null {
  if (!line.amountMin && !line.amountMax) return null;
  return `${formatAmount(line.amountMin, line.currency)} – ${formatAmount(line.amountMax, line.currency)}`;
}

export function Approval({ context, line }: { context: AreaContext; line: DamageView }) {
  return (
    <div className="chron-checks column">
      <Checkbox
        label="Attorney approved"
        checked={line.attorneyApproved}
        onChange={(e) => void setApproval(context.matterId, line, e.target.checked, line.disclosureReady)}
      />
      <Checkbox
        label="Disclosure ready"
        checked={line.disclosureReady}
        onChange={(e) => void setApproval(context.matterId, line, line.attorneyApproved, e.target.checked)}
      />
    </div>
  );
}
