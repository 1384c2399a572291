// The keyboard side of a filtered pick list: the typed text, the highlighted row, arrows to move
// it and Enter to pick it. The palette and Switch Case share it.
import { useState, type KeyboardEvent } from 'react';

import { moveHighlight } from './palette';

export function usePickList<Row>(rows: readonly Row[], onPick: (row: Row) => void) {
  const [highlight, setHighlight] = useState(0);
  const onKeyDown = (event: KeyboardEvent) => {
    if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
      event.preventDefault();
      setHighlight((at) => moveHighlight(at, rows.length, event.key === 'ArrowDown' ? 1 : -1));
    } else if (event.key === 'Enter') {
      event.preventDefault();
      const row = rows[highlight];
      if (row !== undefined) onPick(row);
    }
  };
  return { highlight, setHighlight, onKeyDown };
}

export interface PickListInputProps {
  className: string;
  placeholder: string;
  label: string;
  value: string;
  onChange: (value: string) => void;
  onKeyDown: (event: KeyboardEvent) => void;
}

/** The filter field above a pick list; a new text puts the highlight back on the first row. */
export function PickListInput({ className, placeholder, label, value, onChange, onKeyDown }: PickListInputProps) {
  return (
    <input
      className={className}
      autoFocus
      placeholder={placeholder}
      aria-label={label}
      spellCheck={false}
      autoComplete="off"
      value={value}
      onChange={(event) => onChange(event.target.value)}
      onKeyDown={onKeyDown}
    />
  );
}
