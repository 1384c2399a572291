// The Versions sheet: a named version of the text as it stands, and every saved version with
// its Restore.
import { useState } from 'react';

import { Field } from '../../shared/fields';
import { formatDateTime } from '../../shared/format/format';
import { Sheet } from '../../shared/Sheet';
import type { DocumentVersion } from '../documents/types';

export interface VersionsSheetProps {
  versions: readonly DocumentVersion[] | undefined;
  canEdit: boolean;
  onSave: (name: string) => Promise<boolean>;
  onRestore: (version: DocumentVersion) => void;
  onClose: () => void;
}

export function VersionsSheet({ versions, canEdit, onSave, onRestore, onClose }: VersionsSheetProps) {
  const [name, setName] = useState('');
  const [busy, setBusy] = useState(false);
  const save = async () => {
    setBusy(true);
    let done = false;
    try {
      done = await onSave(name.trim());
    } finally {
      setBusy(false);
    }
    if (done) onClose();
  };
  return (
    <Sheet
      title="Versions"
      submitLabel="Save Version"
      width={560}
      busy={busy}
      canSubmit={canEdit && name.trim() !== ''}
      onCancel={onClose}
      onSubmit={() => void save()}
    >
      <Field label="Version name" hint="Saves the text as it stands now. Autosaves are kept too; named versions are easy to find again.">
        <input className="input" placeholder="Sent to client" value={name} readOnly={!canEdit} onChange={(event) => setName(event.target.value)} />
      </Field>
      {versions === undefined ? (
        <p className="cw-muted">Loading…</p>
      ) : versions.length === 0 ? (
        <p className="cw-muted">No versions yet</p>
      ) : (
        <ul className="cw-versions" aria-label="Saved versions">
          {versions.map((version) => (
            <li key={version.id} className="cw-version">
              <span className="cw-version-text">
                <span className="cw-version-label">{version.label ?? 'Autosave'}</span>
                <span className="cw-muted">{`${formatDateTime(version.createdAt)} · ${version.createdBy}`}</span>
              </span>
              {canEdit ? (
                <button
                  type="button"
                  className="btn"
                  onClick={() => {
                    onClose();
                    onRestore(version);
                  }}
                >
                  Restore
                </button>
              ) : null}
            </li>
          ))}
        </ul>
      )}
    </Sheet>
  );
}
