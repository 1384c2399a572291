// The sheets of a witness statement under review: return it to the witness with a note, or accept it.
import { useState } from 'react';

import { ConfirmSheet, Field, FieldGrid, FormSheet, TextArea } from '../../../shared/formSheet';
import { review } from '../actions';
import type { AffidavitDetailView } from '../data';

export function ReturnForm({ matterId, statement, onClose }: { matterId: string; statement: { id: string; title: string }; onClose: () => void }) {
  const [note, setNote] = useState('');
  return (
    <FormSheet
      title={`Return ${statement.title}`}
      submitLabel="Return to Witness"
      width={540}
      onClose={onClose}
      canSubmit={note.trim() !== ''}
      onSubmit={async () => {
        onClose();
        await review(matterId, statement, 'RETURN', note.trim());
        return false;
      }}
    >
      <FieldGrid>
        <Field label="Note to the witness" wide hint="The witness sees this note and nothing else. It is emailed to them.">
          <TextArea autoFocus rows={4} value={note} onChange={(event) => setNote(event.target.value)} />
        </Field>
      </FieldGrid>
    </FormSheet>
  );
}

export function AcceptSheet({ matterId, statement, onClose }: { matterId: string; statement: AffidavitDetailView; onClose: () => void }) {
  return (
    <ConfirmSheet
      title={`Accept ${statement.title}`}
      confirmLabel="Accept"
      danger={false}
      onCancel={onClose}
      onConfirm={() => {
        onClose();
        void review(matterId, statement, 'ACCEPT', null);
      }}
    >
      <dl className="pp-dl">
        <dt>Witness</dt>
        <dd>{statement.witnessName}</dd>
        <dt>Sends</dt>
        <dd>Ready-to-sign email to {statement.authorEmail}</dd>
        <dt>Signature</dt>
        <dd>The witness’s own</dd>
      </dl>
    </ConfirmSheet>
  );
}
