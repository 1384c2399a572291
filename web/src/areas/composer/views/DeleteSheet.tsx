// The question before a document is deleted, with what goes with it.
import { useState } from 'react';

import type { DocumentMeta } from '../../../composer/documents/types';
import { ConfirmSheet } from '../../../shared/ConfirmSheet';
import { deleteDocument } from '../actions';

export interface DeleteSheetProps {
  matterId: string;
  meta: DocumentMeta;
  onClose: () => void;
}

export function DeleteSheet({ matterId, meta, onClose }: DeleteSheetProps) {
  const [busy, setBusy] = useState(false);
  const confirm = async () => {
    setBusy(true);
    const done = await deleteDocument(matterId, meta).finally(() => setBusy(false));
    if (done) onClose();
  };
  return (
    <ConfirmSheet title={`Delete ${meta.title}?`} confirmLabel="Delete" busy={busy} onCancel={onClose} onConfirm={() => void confirm()}>
      <dl className="cm-consequences">
        <div>
          <dt>Versions</dt>
          <dd>All deleted</dd>
        </div>
        <div>
          <dt>Exhibits</dt>
          <dd>Unlinked</dd>
        </div>
      </dl>
    </ConfirmSheet>
  );
}
