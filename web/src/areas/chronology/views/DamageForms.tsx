// The damages sheets: add a line, edit it, record its inputs, confirm a delete.
import { useQuery } from '@tanstack/react-query';
import { X } from 'lucide-react';
import { useMemo, useState } from 'react';

import { Checkbox, ConfirmSheet, Field, FieldGrid, FormSheet, Select, TextArea, TextInput } from '../../../shared/formSheet';
import { NONE } from '../../../shared/format/format';
import { addDamage, deleteDamages, editDamage, saveInputs, type DamageFields, type InputRow } from '../actions';
import { formatAmount, parseAmountEntry } from '../amounts';
import { calculated } from '../damages';
import { evaluateFormula } from '../formula';
import {
  countName,
  countsQuery,
  DAMAGE_CATEGORIES,
  damageCategoryChoices,
  defaultClaimant,
  linkCount,
  type DamageCategoryName,
  type DamageView,
} from '../data';
import { Pill } from './parts';

function categoryOptions(current?: DamageCategoryName) {
  return damageCategoryChoices(current).map((value) => ({ value, label: DAMAGE_CATEGORIES[value] }));
}

/** The case's count numbers (1 to 3 on the sample backend) with every count a line uses, ascending. */
function useCountNumbers(matterId: string, lines: readonly DamageView[]): number[] {
  const counts = useQuery(countsQuery(matterId));
  return useMemo(() => {
    const numbers = new Set<number>(counts.data ?? []);
    for (const line of lines) for (const count of line.counts) numbers.add(count.number);
    return [...numbers].sort((a, b) => a - b);
  }, [counts.data, lines]);
}

function CountChecks({ numbers, chosen, onChange }: { numbers: number[]; chosen: number[]; onChange: (next: number[]) => void }) {
  if (numbers.length === 0) return <p className="chron-muted">{NONE}</p>;
  return (
    <div className="chron-checks">
      {numbers.map((number) => (
        <Checkbox
          key={number}
          label={countName(number)}
          checked={chosen.includes(number)}
          onChange={(e) => onChange(e.target.checked ? [...chosen, number].sort((a, b) => a - b) : chosen.filter((n) => n !== number))}
        />
      ))}
    </div>
  );
}

export function AddDamageForm({ matterId, lines, onClose }: { matterId: string; lines: readonly DamageView[]; onClose: () => void }) {
  const numbers = useCountNumbers(matterId, lines);
  const [theory, setTheory] = useState('');
  const [category, setCategory] = useState<DamageCategoryName>('OTHER');
  const [claimant, setClaimant] = useState(defaultClaimant);
  const [counts, setCounts] = useState<number[]>([]);
  const [expert, setExpert] = useState(false);
  const [notes, setNotes] = useState('');
  return (
    <FormSheet
      title="Add Damages Item"
      submitLabel="Add"
      width={560}
      canSubmit={theory.trim() !== ''}
      onClose={onClose}
      onSubmit={() => addDamage(matterId, { category, theory, claimantText: claimant, countNumbers: counts, expertNeeded: expert, notes })}
    >
      <FieldGrid>
        <Field label="Item" wide hint="The amount is added once its inputs are recorded.">
          <TextInput value={theory} placeholder="Unpaid Invoice 2291" onChange={(e) => setTheory(e.target.value)} autoFocus />
        </Field>
        <Field label="Category">
          <Select options={categoryOptions()} value={category} onChange={(e) => setCategory(e.target.value as DamageCategoryName)} />
        </Field>
        <Field label="Claimant">
          <TextInput value={claimant} onChange={(e) => setClaimant(e.target.value)} />
        </Field>
        <Field label="Counts" wide>
          <CountChecks numbers={numbers} chosen={counts} onChange={setCounts} />
        </Field>
        <Field label="Expert">
          <Checkbox label="Expert needed" checked={expert} onChange={(e) => setExpert(e.target.checked)} />
        </Field>
        <Field label="Notes" wide>
          <TextArea rows={3} value={notes} onChange={(e) => setNotes(e.target.value)} />
        </Field>
      </FieldGrid>
    </FormSheet>
  );
}

export function EditDamageForm({ matterId, line, lines, onClose }: { matterId: string; line: DamageView; lines: readonly DamageView[]; onClose: () => void }) {
  const numbers = useCountNumbers(matterId, lines);
  const [theory, setTheory] = useState(line.theory);
  const [calculation, setCalculation] = useState(line.calculation ?? '');
  const [formula, setFormula] = useState(line.formula ?? '');
  const [multiplier, setMultiplier] = useState(String(line.computed?.multiplier ?? 3));
  const [appliesTo, setAppliesTo] = useState<string[]>(line.computed?.of ?? []);
  const [claimed, setClaimed] = useState(line.amountClaimed ?? '');
  const [low, setLow] = useState(line.amountMin ?? '');
  const [high, setHigh] = useState(line.amountMax ?? '');
  const [counts, setCounts] = useState<number[]>(line.counts.map((count) => count.number));
  const [assumptions, setAssumptions] = useState(line.assumptions ?? '');
  const [expert, setExpert] = useState(line.expertNeeded);
  const [notes, setNotes] = useState(line.notes ?? '');

  const withInputs = line.inputs.length > 0;
  const claimedEntry = parseAmountEntry(claimed);
  const lowEntry = parseAmountEntry(low);
  const highEntry = parseAmountEntry(high);
  const factor = Number(multiplier);
  const multiplierOk = !line.computed || (multiplier.trim() !== '' && Number.isFinite(factor) && factor > 0);
  const valid = theory.trim() !== '' && (!withInputs || line.computed !== null || claimedEntry.ok) && lowEntry.ok && highEntry.ok && multiplierOk;
  const others = lines.filter((other) => other.id !== line.id && !other.computed);

  const submit = () => {
    if (!valid || !lowEntry.ok || !highEntry.ok) return Promise.resolve(false);
    const fields: DamageFields = {
      theory,
      calculation,
      formula,
      amountMin: lowEntry.value,
      amountMax: highEntry.value,
      assumptions,
      expertNeeded: expert,
      notes,
      countNumbers: counts,
    };
    if (withInputs && !line.computed && claimedEntry.ok) fields.amountClaimed = claimedEntry.value;
    if (line.computed) {
      fields.multiplier = factor;
      fields.appliesTo = appliesTo;
    }
    return editDamage(matterId, line, fields);
  };

  return (
    <FormSheet title={`Edit ${line.code}`} submitLabel="Save" width={640} canSubmit={valid} onClose={onClose} onSubmit={submit}>
      <FieldGrid>
        <Field label="Item" wide>
          <TextInput value={theory} onChange={(e) => setTheory(e.target.value)} autoFocus />
        </Field>
        <Field label="Basis" wide>
          <TextArea rows={2} value={calculation} onChange={(e) => setCalculation(e.target.value)} />
        </Field>
        <Field label="Formula" wide hint="Name each input in [brackets], e.g. [Invoice amount] − [Payments received].">
          <TextInput mono value={formula} onChange={(e) => setFormula(e.target.value)} />
        </Field>
        {line.computed && (
          <>
            <Field label="Multiplier" error={multiplierOk ? undefined : 'A number above 0.'}>
              <TextInput mono value={multiplier} inputMode="decimal" onChange={(e) => setMultiplier(e.target.value)} />
            </Field>
            <Field label="Applied to" wide>
              <div className="chron-checks column">
                {others.map((other) => (
                  <Checkbox
                    key={other.id}
                    label={`${other.code} · ${other.theory}`}
                    checked={appliesTo.includes(other.id)}
                    onChange={(e) => setAppliesTo((was) => (e.target.checked ? [...was, other.id] : was.filter((id) => id !== other.id)))}
                  />
                ))}
              </div>
            </Field>
          </>
        )}
        {!line.computed &&
          (withInputs ? (
            <Field label="Claimed amount" hint="Exact to the cent." error={claimedEntry.ok ? undefined : 'Not an amount to the cent.'}>
              <TextInput mono value={claimed} placeholder="0.00" onChange={(e) => setClaimed(e.target.value)} />
            </Field>
          ) : (
            <Field label="Claimed amount" hint="Record the inputs behind a figure first.">
              <TextInput mono value={NONE} disabled readOnly />
            </Field>
          ))}
        <Field label="Range low" error={lowEntry.ok ? undefined : 'Not an amount to the cent.'}>
          <TextInput mono value={low} placeholder="0.00" onChange={(e) => setLow(e.target.value)} />
        </Field>
        <Field label="Range high" error={highEntry.ok ? undefined : 'Not an amount to the cent.'}>
          <TextInput mono value={high} placeholder="0.00" onChange={(e) => setHigh(e.target.value)} />
        </Field>
        <Field label="Counts" wide>
          <CountChecks numbers={numbers} chosen={counts} onChange={setCounts} />
        </Field>
        <Field label="Assumptions" wide>
          <TextArea rows={2} value={assumptions} onChange={(e) => setAssumptions(e.target.value)} />
        </Field>
        <Field label="Expert">
          <Checkbox label="Expert needed" checked={expert} onChange={(e) => setExpert(e.target.checked)} />
        </Field>
        <Field label="Notes" wide>
          <TextArea rows={2} value={notes} onChange={(e) => setNotes(e.target.value)} />
        </Field>
      </FieldGrid>
    </FormSheet>
  );
}

interface EditRow extends InputRow {
  key: number;
}

let rowKeys = 0;

export function InputsForm({ matterId, line, onClose }: { matterId: string; line: DamageView; onClose: () => void }) {
  const [rows, setRows] = useState<EditRow[]>(() =>
    line.inputs.map((input) => ({
      key: (rowKeys += 1),
      ordinal: input.ordinal,
      label: input.label,
      value: input.value,
      unit: input.unit ?? '',
      evidenceCode: input.evidence?.label ?? '',
      note: input.note ?? '',
    })),
  );
  const result = evaluateFormula(
    line.formula,
    rows.map((row) => ({ label: row.label, value: row.value, unit: row.unit || null, evidence: row.evidenceCode.trim() || null })),
  );
  const stored = calculated(line);
  const [setAmount, setSetAmount] = useState(
    () => line.amountClaimed === null || (stored?.ok === true && stored.value === line.amountClaimed),
  );
  const offer = !line.computed && result.ok && rows.length > 0;
  const valid = rows.every((row) => row.label.trim() !== '' && row.value.trim() !== '');

  const change = (key: number, field: keyof InputRow, value: string) =>
    setRows((was) => was.map((row) => (row.key === key ? { ...row, [field]: value } : row)));

  const submit = () =>
    saveInputs(matterId, line, rows, offer && setAmount && result.ok ? result.value : undefined);

  return (
    <FormSheet title={`${line.code} Inputs`} submitLabel="Save" width={860} canSubmit={valid} onClose={onClose} onSubmit={submit}>
      <p className="chron-formula">{line.formula?.trim() ? line.formula : NONE}</p>
      <div className="chron-inputs" role="group" aria-label="Inputs">
        <span className="head">Input</span>
        <span className="head">Value</span>
        <span className="head">Unit</span>
        <span className="head">Source</span>
        <span className="head">Note</span>
        <span />
        {rows.map((row) => (
          <InputLine key={row.key} row={row} onChange={(field, value) => change(row.key, field, value)} onRemove={() => setRows((was) => was.filter((other) => other.key !== row.key))} />
        ))}
      </div>
      <div className="chron-buttons" style={{ marginTop: 8 }}>
        <button
          type="button"
          className="btn"
          onClick={() => setRows((was) => [...was, { key: (rowKeys += 1), label: '', value: '', unit: 'USD', evidenceCode: '', note: '' }])}
        >
          Add Input
        </button>
      </div>
      <div className="chron-calc">
        <span className="chron-muted">Calculated</span>
        {result.ok ? (
          <span className="value">{formatAmount(result.value, line.currency)}</span>
        ) : (
          <span className="value" title={result.reason}>
            {NONE}
          </span>
        )}
        {!result.ok && <span className="chron-muted">{result.reason}</span>}
      </div>
      {offer && result.ok && (
        <Checkbox
          label={`Set claimed amount to ${formatAmount(result.value, line.currency)}`}
          checked={setAmount}
          onChange={(e) => setSetAmount(e.target.checked)}
        />
      )}
    </FormSheet>
  );
}

function InputLine({ row, onChange, onRemove }: { row: EditRow; onChange: (field: keyof InputRow, value: string) => void; onRemove: () => void }) {
  const label = row.label.trim() ? `Remove ${row.label.trim()}` : 'Remove input';
  return (
    <>
      <TextInput aria-label="Input" value={row.label} onChange={(e) => onChange('label', e.target.value)} />
      <TextInput aria-label="Value" mono value={row.value} onChange={(e) => onChange('value', e.target.value)} />
      <TextInput aria-label="Unit" value={row.unit} placeholder="USD" onChange={(e) => onChange('unit', e.target.value)} />
      <TextInput aria-label="Source" mono value={row.evidenceCode} onChange={(e) => onChange('evidenceCode', e.target.value)} />
      <TextInput aria-label="Note" value={row.note} onChange={(e) => onChange('note', e.target.value)} />
      <button type="button" className="chron-remove" aria-label={label} title={label} onClick={onRemove}>
        <X aria-hidden />
      </button>
    </>
  );
}

export function DeleteDamagesSheet({ matterId, lines, all, onClose }: { matterId: string; lines: DamageView[]; all: readonly DamageView[]; onClose: () => void }) {
  const [busy, setBusy] = useState(false);
  const ids = new Set(lines.map((line) => line.id));
  const inputs = lines.reduce((sum, line) => sum + line.inputs.length, 0);
  const changes = all.filter((other) => !ids.has(other.id) && other.computed?.of.some((id) => ids.has(id))).map((other) => other.code);
  return (
    <ConfirmSheet
      title={lines.length === 1 ? `Delete ${lines[0]!.code}?` : `Delete ${lines.length} items?`}
      confirmLabel="Delete"
      busy={busy}
      onCancel={onClose}
      onConfirm={() => {
        setBusy(true);
        void deleteDamages(matterId, lines).finally(onClose);
      }}
    >
      <div className="chron-confirm">
        <p className="chron-muted">{linkCount(inputs, 'input')} deleted · linked records kept</p>
        {lines.some((line) => line.attorneyApproved) && (
          <p>
            <Pill tone="green">Attorney approved</Pill>
          </p>
        )}
        {changes.length > 0 && <p>Changes {changes.join(', ')}</p>}
      </div>
    </ConfirmSheet>
  );
}
