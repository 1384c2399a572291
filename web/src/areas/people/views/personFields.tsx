// The fields the witness and person sheets share: a form's text values as one record, and the
// name and contact fields laid out the same way in each.
import { useState } from 'react';

import type { PartyKind } from '../../../service/contract';
import { PARTY_KINDS as KINDS } from '../../../service/contract/labels';
import { Field, Select, TextInput } from '../../../shared/formSheet';
import { CATEGORY_FORM, type Category } from '../data';

type FieldSetter<T> = (key: keyof T) => (event: { target: { value: string } }) => void;

/** A form's text fields as one record, with a setter per field for the inputs' change events. */
export function useFieldValues<T extends object>(initial: T): [T, FieldSetter<T>] {
  const [fields, setFields] = useState(initial);
  const set: FieldSetter<T> = (key) => (event) => setFields((current) => ({ ...current, [key]: event.target.value }));
  return [fields, set];
}

interface NameValues {
  fullName: string;
  role: string;
  organization: string;
  kind?: PartyKind;
  category?: Category;
}

/** Name, role and organization, with kind and type where the sample records keep them. */
export function NameFields<T extends NameValues>({ fields, set, kinds = false, required }: { fields: T; set: FieldSetter<T>; kinds?: boolean; required?: boolean }) {
  return (
    <>
      <Field label="Name" wide>
        <TextInput autoFocus required={required} value={fields.fullName} onChange={set('fullName')} />
      </Field>
      {kinds && (
        <>
          <Field label="Kind">
            <Select value={fields.kind} options={(Object.keys(KINDS) as PartyKind[]).map((value) => ({ value, label: KINDS[value] }))} onChange={set('kind')} />
          </Field>
          <Field label="Type">
            <Select value={fields.category} options={CATEGORY_KEYS.map((value) => ({ value, label: CATEGORY_FORM[value] }))} onChange={set('category')} />
          </Field>
        </>
      )}
      <Field label="Role">
        <TextInput value={fields.role} onChange={set('role')} />
      </Field>
      <Field label="Organization">
        <TextInput value={fields.organization} onChange={set('organization')} />
      </Field>
    </>
  );
}

export function ContactFields<T extends { email: string; phone: string }>({ fields, set }: { fields: T; set: FieldSetter<T> }) {
  return (
    <>
      <Field label="Email">
        <TextInput type="email" value={fields.email} onChange={set('email')} />
      </Field>
      <Field label="Telephone">
        <TextInput value={fields.phone} onChange={set('phone')} />
      </Field>
    </>
  );
}

const CATEGORY_KEYS = Object.keys(CATEGORY_FORM) as Category[];
