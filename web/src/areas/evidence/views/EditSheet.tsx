// "Edit <code>": the fields the service (or the sample) lets a user change.
import { useQuery } from '@tanstack/react-query';
import { useState } from 'react';

import type { EvidenceDetail } from '../../../service/contract';
import { currentBackendKind } from '../../../service/backendChoice';
import { DateInput, Field, FieldGrid, Select, TextArea, TextInput } from '../../../shared/fields';
import { FormSheet } from '../../../shared/formSheet';
import type { AreaContext } from '../../../shared/viewContext/context';
import { editValuesOf, updateDetails, type EditValues } from '../actions';
import { queries } from '../data';
import { PRIVILEGES, SIGNIFICANCES } from '../labels';

export const PRIVILEGE_HINT = "Privilege is an attorney's determination; it is recorded in the audit trail.";
export const CRITICAL_HINT = 'A critical flag needs its reason.';
export const NOTES_HINT = "Work product: clients and experts don't see these.";

export interface EditSheetProps {
  context: AreaContext;
  evidenceId: string;
  onClose: () => void;
}

/** Reads the item, then shows its form. */
export function EditSheet({ context, evidenceId, onClose }: EditSheetProps) {
  const item = useQuery(queries.evidenceItem(context.matterId, evidenceId));
  if (!item.data || item.data.id !== evidenceId) return null;
  return <EditForm context={context} item={item.data} onClose={onClose} />;
}

export function EditForm({ context, item, onClose }: { context: AreaContext; item: EvidenceDetail; onClose: () => void }) {
  const live = currentBackendKind() === 'live';
  const [values, setValues] = useState<EditValues>(() => editValuesOf(item));
  const set = <K extends keyof EditValues>(key: K, value: EditValues[K]) => setValues((was) => ({ ...was, [key]: value }));
  const mayFlag = context.can('evidence.flag');
  const showSignificance = !live || mayFlag;
  const showReason = live && mayFlag && values.significance !== '';
  const reasonMissing = live && values.significance === 'CRITICAL' && values.significanceNote.trim() === '';

  return (
    <FormSheet
      title={`Edit ${item.code}`}
      width={600}
      canSubmit={!reasonMissing}
      onClose={onClose}
      onSubmit={() => updateDetails({ matterId: context.matterId, item, values, live })}
    >
      <FieldGrid>
        <Field label="Title" wide>
          <TextInput value={values.title} onChange={(event) => set('title', event.target.value)} />
        </Field>
        <Field label="Custodian">
          <TextInput value={values.custodian} onChange={(event) => set('custodian', event.target.value)} />
        </Field>
        <Field label="Date">
          <DateInput value={values.date} onChange={(event) => set('date', event.target.value)} />
        </Field>
        {showSignificance && (
          <Field label="Significance">
            <Select
              value={values.significance}
              options={SIGNIFICANCES.map(([value, label]) => ({ value, label }))}
              onChange={(event) => set('significance', event.target.value as EditValues['significance'])}
            />
          </Field>
        )}
        {context.can('privilege.determine') && (
          <Field label="Privilege" hint={PRIVILEGE_HINT}>
            <Select
              value={values.privilege}
              options={PRIVILEGES.map(([value, label]) => ({ value, label }))}
              onChange={(event) => set('privilege', event.target.value as EditValues['privilege'])}
            />
          </Field>
        )}
        {showReason && (
          <Field label="Why it matters" wide hint={values.significance === 'CRITICAL' ? CRITICAL_HINT : undefined}>
            <TextArea rows={2} value={values.significanceNote} onChange={(event) => set('significanceNote', event.target.value)} />
          </Field>
        )}
        <Field label="Description" wide>
          <TextArea rows={3} value={values.description} onChange={(event) => set('description', event.target.value)} />
        </Field>
        {live ? (
          <Field label="Authentication" wide>
            <TextArea
              rows={2}
              value={values.authenticationNote}
              onChange={(event) => set('authenticationNote', event.target.value)}
            />
          </Field>
        ) : (
          <Field label="Notes" wide hint={NOTES_HINT}>
            <TextArea rows={3} value={values.notes} onChange={(event) => set('notes', event.target.value)} />
          </Field>
        )}
      </FieldGrid>
    </FormSheet>
  );
}
