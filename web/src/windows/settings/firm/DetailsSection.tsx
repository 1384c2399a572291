import { useQuery } from '@tanstack/react-query';
import { useState } from 'react';

import { Field, TextArea, TextInput } from '../../../shared/fields';
import { FormSheet } from '../../../shared/formSheet';
import { saveFirmDetails } from '../actions';
import { settingsQueries, type FirmDetails } from '../data';
import { ADMIN_PILL, Row, Section } from '../parts';
import { firmChanges } from './firmRules';

export function DetailsSection({ matterId, canManage }: { matterId: string; canManage: boolean }) {
  const firm = useQuery(settingsQueries.firmDetails(matterId));
  const [editing, setEditing] = useState(false);
  return (
    <Section
      title="Firm details"
      pill={canManage ? undefined : ADMIN_PILL}
      actions={
        canManage &&
        firm.data && (
          <button type="button" className="btn" onClick={() => setEditing(true)}>
            Edit…
          </button>
        )
      }
    >
      {firm.data && (
        <>
          <Row label="Name">
            <span className="selectable">{firm.data.name}</span>
          </Row>
          <Row label="Address">
            <span className="selectable settings-lines">{firm.data.address || '—'}</span>
          </Row>
          <Row label="Telephone">
            <span className="selectable">{firm.data.phone || '—'}</span>
          </Row>
        </>
      )}
      {editing && firm.data && <DetailsSheet matterId={matterId} firm={firm.data} onClose={() => setEditing(false)} />}
    </Section>
  );
}

function DetailsSheet({ matterId, firm, onClose }: { matterId: string; firm: FirmDetails; onClose: () => void }) {
  const [name, setName] = useState(firm.name);
  const [address, setAddress] = useState(firm.address ?? '');
  const [phone, setPhone] = useState(firm.phone ?? '');
  const submit = async () => {
    const { before, after } = firmChanges(firm, name, address, phone);
    if (Object.keys(after).length === 0) return true;
    return saveFirmDetails(matterId, before, after);
  };
  return (
    <FormSheet title="Firm details" onClose={onClose} onSubmit={submit} canSubmit={name.trim() !== ''}>
      <Field label="Name">
        <TextInput value={name} onChange={(event) => setName(event.target.value)} />
      </Field>
      <Field label="Address" hint="Used in court captions and signature blocks.">
        <TextArea rows={3} value={address} onChange={(event) => setAddress(event.target.value)} />
      </Field>
      <Field label="Telephone">
        <TextInput type="tel" value={phone} onChange={(event) => setPhone(event.target.value)} />
      </Field>
    </FormSheet>
  );
}
