// "Insert Citation" and "Insert Exhibit": a document of the case chosen from the vault, with an
// optional page and pin cite.
import { useMemo, useState } from 'react';

import { Field } from '../../shared/fields';
import { Sheet } from '../../shared/Sheet';
import { pickerRows, type PickerRow } from './picker';

export type PickerKind = 'citation' | 'exhibit';

export interface PickerSheetProps<Row extends PickerRow> {
  kind: PickerKind;
  /** Undefined while the vault loads. */
  rows: readonly Row[] | undefined;
  onInsert: (row: Row, page: string, pin: string) => Promise<boolean>;
  onClose: () => void;
}

export function PickerSheet<Row extends PickerRow>({ kind, rows, onInsert, onClose }: PickerSheetProps<Row>) {
  const [filter, setFilter] = useState('');
  const [chosen, setChosen] = useState<Row | null>(null);
  const [page, setPage] = useState('');
  const [pin, setPin] = useState('');
  const [busy, setBusy] = useState(false);
  const shown = useMemo(() => pickerRows(rows ?? [], filter), [rows, filter]);

  const insert = async (row: Row | null) => {
    if (!row || busy) return;
    setBusy(true);
    let done = false;
    try {
      done = await onInsert(row, page, pin);
    } finally {
      setBusy(false);
    }
    if (done) onClose();
  };

  return (
    <Sheet
      title={kind === 'exhibit' ? 'Insert Exhibit' : 'Insert Citation'}
      submitLabel="Insert"
      width={620}
      busy={busy}
      canSubmit={chosen !== null}
      onCancel={onClose}
      onSubmit={() => void insert(chosen)}
    >
      <input
        className="input"
        type="search"
        aria-label="Filter the vault"
        placeholder="Filter the vault"
        spellCheck={false}
        autoComplete="off"
        value={filter}
        onChange={(event) => setFilter(event.target.value)}
      />
      <div className="cw-picker-list" role="listbox" aria-label="Documents">
        {rows === undefined ? (
          <p className="cw-muted">Loading…</p>
        ) : shown.length === 0 ? (
          <p className="cw-muted">No documents</p>
        ) : (
          shown.map((row) => (
            <button
              key={row.id}
              type="button"
              role="option"
              aria-selected={chosen?.id === row.id}
              className="cw-picker-row"
              onClick={() => setChosen(row)}
              onDoubleClick={() => {
                setChosen(row);
                void insert(row);
              }}
            >
              <span className="cw-picker-code mono">{row.code}</span>
              <span className="cw-picker-title">{row.title}</span>
              <span className="cw-picker-bates mono">{row.batesBegin ?? ''}</span>
            </button>
          ))
        )}
      </div>
      <div className="form-grid">
        <Field label="Page">
          <input className="input" type="number" aria-label="Page" value={page} onChange={(event) => setPage(event.target.value)} />
        </Field>
        <Field label="Pin cite" hint="Overrides the page in the citation, e.g. 4:12–18">
          <input className="input" aria-label="Pin cite" value={pin} onChange={(event) => setPin(event.target.value)} />
        </Field>
      </div>
    </Sheet>
  );
}
