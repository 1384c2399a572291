// "Change Status…": one of the four statuses a user may set.
import { useState } from 'react';

import { statusLabel, USER_STATUSES } from '../../../composer/documents/statuses';
import type { DocumentMeta, DocumentStatus } from '../../../composer/documents/types';
import { Field } from '../../../shared/fields';
import { FormSheet } from '../../../shared/formSheet';
import { changeStatus } from '../actions';

export interface ChangeStatusSheetProps {
  matterId: string;
  meta: DocumentMeta;
  onClose: () => void;
}

export function ChangeStatusSheet({ matterId, meta, onClose }: ChangeStatusSheetProps) {
  const [status, setStatus] = useState<DocumentStatus>(meta.status);
  return (
    <FormSheet
      title="Change Status"
      width={420}
      canSubmit={status !== meta.status}
      onClose={onClose}
      onSubmit={() => changeStatus(matterId, meta, status)}
    >
      <Field label="Status" hint="Approved, Ready for filing and Filed are set by approval and filing.">
        <select className="input" value={status} onChange={(event) => setStatus(event.target.value as DocumentStatus)}>
          {USER_STATUSES.map((value) => (
            <option key={value} value={value}>
              {statusLabel(value)}
            </option>
          ))}
        </select>
      </Field>
    </FormSheet>
  );
}
