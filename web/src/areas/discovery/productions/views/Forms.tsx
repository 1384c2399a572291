// The forms of productions: a new set, adding documents, withholding one, a log entry, stamping
// and recording the set as produced.
import { useQuery } from '@tanstack/react-query';
import { useState } from 'react';

import { queryOptions } from '@tanstack/react-query';
import { currentBackend } from '../../../../service/backend';
import { Field, FieldGrid } from '../../../../shared/fields';
import { FormSheet } from '../../../../shared/formSheet';
import { addDocuments, editLog, itemName, newProduction, recordProduced, stamp, withholdDocument } from '../actions';
import { productionKeys, productionsSuggestNames, withholdingNamesPrivilege } from '../data';
import {
  choosablePrivilege,
  countText,
  PRIVILEGE_LABELS,
  WITHHOLD_PRIVILEGES,
  type LogEntryView,
  type ProductionDetailView,
  type ProductionItemView,
  type WithholdPrivilege,
} from '../records';
import { isWholeNumber, parseCodes, planSizeText, planStamps, type Numbering } from '../rules';
import { SAMPLE_RECIPIENT, suggestedVolume } from '../sample';

const vaultQuery = (matterId: string) =>
  queryOptions({ queryKey: productionKeys.key('vault', matterId), queryFn: () => currentBackend().evidence(matterId) });

function todayDay(now = new Date()): string {
  return `${now.getFullYear()}-${String(now.getMonth() + 1).padStart(2, '0')}-${String(now.getDate()).padStart(2, '0')}`;
}

export function NewProductionForm({ matterId, onClose }: { matterId: string; onClose: () => void }) {
  const suggest = productionsSuggestNames();
  const [name, setName] = useState(suggest ? suggestedVolume(matterId) : '');
  const [recipient, setRecipient] = useState(suggest ? SAMPLE_RECIPIENT : '');
  const [notes, setNotes] = useState('');
  return (
    <FormSheet
      title="New production"
      submitLabel="Create"
      onClose={onClose}
      canSubmit={name.trim() !== ''}
      onSubmit={() => newProduction(matterId, { name: name.trim(), recipient: recipient.trim() || null, notes: notes.trim() || null })}
    >
      <FieldGrid>
        <Field label="Name" wide>
          <input className="input" value={name} required onChange={(event) => setName(event.target.value)} />
        </Field>
        <Field label="To" wide>
          <input className="input" value={recipient} onChange={(event) => setRecipient(event.target.value)} />
        </Field>
        <Field label="Notes" wide>
          <textarea className="input" rows={3} value={notes} onChange={(event) => setNotes(event.target.value)} />
        </Field>
      </FieldGrid>
    </FormSheet>
  );
}

export function AddDocumentsForm({ matterId, set, onClose }: { matterId: string; set: ProductionDetailView; onClose: () => void }) {
  const vault = useQuery(vaultQuery(matterId));
  const [text, setText] = useState('');
  const byCode = new Map((vault.data?.items ?? []).map((row) => [row.code.toUpperCase(), row]));
  const inSet = new Set(set.items.map((item) => item.evidenceId));
  const codes = parseCodes(text);
  const found = codes.flatMap((code) => {
    const row = byCode.get(code);
    return row && !inSet.has(row.id) ? [row] : [];
  });
  const unknown = codes.filter((code) => !byCode.has(code));
  return (
    <FormSheet
      title={`Add to ${set.name}`}
      submitLabel={found.length > 1 ? `Add ${found.length}` : 'Add'}
      width={560}
      onClose={onClose}
      canSubmit={found.length > 0}
      onSubmit={() => addDocuments(matterId, set, found.map((row) => row.id))}
    >
      <Field label="Evidence codes" hint="Separate codes with commas or spaces. Documents already in the set are skipped.">
        <textarea className="input mono" rows={3} placeholder="HFI-0013, HFI-0014" value={text} onChange={(event) => setText(event.target.value)} />
      </Field>
      {(found.length > 0 || unknown.length > 0) && (
        <ul className="pr-codes">
          {found.map((row) => (
            <li key={row.id}>
              <span className="mono">{row.code}</span> {row.title}
            </li>
          ))}
          {unknown.map((code) => (
            <li key={code}>
              <span className="mono">{code}</span> <span className="pr-red">Not in the vault</span>
            </li>
          ))}
        </ul>
      )}
    </FormSheet>
  );
}

export function WithholdForm({ matterId, set, item, onClose }: { matterId: string; set: ProductionDetailView; item: ProductionItemView; onClose: () => void }) {
  const namesPrivilege = withholdingNamesPrivilege();
  const [privilege, setPrivilege] = useState<WithholdPrivilege>(item.privilege === 'WORK_PRODUCT' ? 'WORK_PRODUCT' : 'ATTORNEY_CLIENT');
  const [reason, setReason] = useState('');
  return (
    <FormSheet
      title={`Withhold ${itemName(item)}`}
      submitLabel="Withhold"
      onClose={onClose}
      canSubmit={reason.trim() !== ''}
      onSubmit={() => withholdDocument(matterId, set, item, reason.trim(), privilege)}
    >
      {namesPrivilege && (
        <Field label="Privilege">
          <select className="input" value={privilege} onChange={(event) => setPrivilege(event.target.value as WithholdPrivilege)}>
            {WITHHOLD_PRIVILEGES.map((value) => (
              <option key={value} value={value}>{PRIVILEGE_LABELS[value]}</option>
            ))}
          </select>
        </Field>
      )}
      <Field label="Reason" hint="This is the description that goes on the privilege log.">
        <textarea className="input" rows={3} required value={reason} onChange={(event) => setReason(event.target.value)} />
      </Field>
    </FormSheet>
  );
}

export function LogEntryForm({ matterId, set, entry, onClose }: { matterId: string; set: ProductionDetailView; entry: LogEntryView; onClose: () => void }) {
  const [date, setDate] = useState(entry.date.slice(0, 10));
  const [privilege, setPrivilege] = useState<WithholdPrivilege>(choosablePrivilege(entry.privilege));
  const [author, setAuthor] = useState(entry.author);
  const [recipients, setRecipients] = useState(entry.recipients);
  const [description, setDescription] = useState(entry.description);
  return (
    <FormSheet
      title={`Log entry ${entry.bates || entry.code}`}
      width={580}
      onClose={onClose}
      canSubmit={description.trim() !== ''}
      onSubmit={() => editLog(matterId, set, entry, { date, privilege, author: author.trim(), recipients: recipients.trim(), description: description.trim() })}
    >
      <FieldGrid>
        <Field label="Date">
          <input className="input" type="date" value={date} onChange={(event) => setDate(event.target.value)} />
        </Field>
        <Field label="Privilege">
          <select className="input" value={privilege} onChange={(event) => setPrivilege(event.target.value as WithholdPrivilege)}>
            {WITHHOLD_PRIVILEGES.map((value) => (
              <option key={value} value={value}>{PRIVILEGE_LABELS[value]}</option>
            ))}
          </select>
        </Field>
        <Field label="Author">
          <input className="input" value={author} onChange={(event) => setAuthor(event.target.value)} />
        </Field>
        <Field label="Recipients">
          <input className="input" value={recipients} onChange={(event) => setRecipients(event.target.value)} />
        </Field>
        <Field label="Description" wide>
          <textarea className="input" rows={3} required value={description} onChange={(event) => setDescription(event.target.value)} />
        </Field>
      </FieldGrid>
    </FormSheet>
  );
}

export function AssignBatesForm({ matterId, set, preset, onClose }: { matterId: string; set: ProductionDetailView; preset: Numbering; onClose: () => void }) {
  const [prefix, setPrefix] = useState(preset.prefix);
  const [digits, setDigits] = useState(String(preset.width));
  const [start, setStart] = useState(String(preset.start));
  const valid = isWholeNumber(digits, 1, 12) && isWholeNumber(start, 1);
  const numbering: Numbering = { prefix, width: valid ? Number(digits) : preset.width, start: valid ? Number(start) : preset.start };
  const plan = planStamps(set.items, numbering);
  return (
    <FormSheet
      title={`Assign Bates numbers to ${set.name}?`}
      submitLabel="Assign"
      danger
      width={480}
      onClose={onClose}
      canSubmit={valid && plan.documents > 0}
      onSubmit={() => stamp(matterId, set, numbering, plan.first ?? '')}
    >
      <FieldGrid>
        <Field label="Prefix">
          <input className="input mono" value={prefix} onChange={(event) => setPrefix(event.target.value)} />
        </Field>
        <Field label="Digits">
          <input className="input" inputMode="numeric" value={digits} onChange={(event) => setDigits(event.target.value)} />
        </Field>
        <Field label="Start at" hint="Numbering runs across the matter; a number already stamped is refused." wide>
          <input className="input" inputMode="numeric" value={start} onChange={(event) => setStart(event.target.value)} />
        </Field>
      </FieldGrid>
      <p className="pr-muted">{planSizeText(plan)}</p>
      {valid && plan.first && <p className="mono">{`${plan.first}–${plan.last}`}</p>}
      <p className="pr-red">Can’t be undone</p>
    </FormSheet>
  );
}

export function RecordProducedForm({ matterId, set, onClose }: { matterId: string; set: ProductionDetailView; onClose: () => void }) {
  const [day, setDay] = useState(todayDay());
  const withheld = set.items.filter((item) => item.withheld).length;
  return (
    <FormSheet
      title={`Record ${set.name} as produced?`}
      submitLabel="Record produced"
      danger
      width={440}
      onClose={onClose}
      canSubmit={/^\d{4}-\d{2}-\d{2}$/.test(day)}
      onSubmit={() => recordProduced(matterId, set, day)}
    >
      <Field label="Produced on" hint="After this the set is closed: what was produced, and what was withheld and why, is the record between the parties.">
        <input className="input" type="date" value={day} onChange={(event) => setDay(event.target.value)} />
      </Field>
      <p className="pr-muted">{`${countText(set.items.length - withheld, 'document')} produced · ${withheld} withheld`}</p>
      <p className="pr-red">Can’t be undone</p>
    </FormSheet>
  );
}
