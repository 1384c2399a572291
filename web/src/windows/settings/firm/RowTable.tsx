// A small table of the firm pane: one row selected at a time, opened with a double click or
// Enter, its menu on a right click or the context-menu key.
import { useState, type KeyboardEvent, type MouseEvent, type ReactNode } from 'react';

import { ContextMenu, type MenuEntry } from '../../../shared/grid';

export interface RowColumn<T> {
  title: string;
  cell: (row: T) => ReactNode;
  tooltip?: (row: T) => string | undefined;
}

export interface RowTableProps<T extends { id: string }> {
  label: string;
  columns: ReadonlyArray<RowColumn<T>>;
  rows: readonly T[];
  selected: string | null;
  onSelect: (id: string | null) => void;
  onOpen?: (row: T) => void;
  menu: (row: T) => MenuEntry[];
  empty?: string;
}

export function RowTable<T extends { id: string }>({ label, columns, rows, selected, onSelect, onOpen, menu, empty }: RowTableProps<T>) {
  const [menuAt, setMenuAt] = useState<{ x: number; y: number; entries: MenuEntry[] } | null>(null);

  const showMenu = (row: T, x: number, y: number) => {
    onSelect(row.id);
    const entries = menu(row);
    if (entries.length > 0) setMenuAt({ x, y, entries });
  };

  const onKey = (event: KeyboardEvent<HTMLTableRowElement>, row: T, index: number) => {
    if (event.key === 'Enter') {
      event.preventDefault();
      onOpen?.(row);
    } else if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
      event.preventDefault();
      const next = rows[index + (event.key === 'ArrowDown' ? 1 : -1)];
      if (next) {
        onSelect(next.id);
        (event.currentTarget.parentElement?.children[index + (event.key === 'ArrowDown' ? 1 : -1)] as HTMLElement | undefined)?.focus();
      }
    } else if (event.key === 'ContextMenu' || (event.shiftKey && event.key === 'F10')) {
      event.preventDefault();
      const box = event.currentTarget.getBoundingClientRect();
      showMenu(row, box.left + 24, box.bottom);
    }
  };

  return (
    <div className="firm-table-wrap">
      <table className="settings-table firm-table" aria-label={label}>
        <thead>
          <tr>
            {columns.map((column) => (
              <th key={column.title}>{column.title}</th>
            ))}
          </tr>
        </thead>
        <tbody>
          {rows.length === 0 && empty ? (
            <tr>
              <td colSpan={columns.length} className="settings-empty">
                {empty}
              </td>
            </tr>
          ) : (
            rows.map((row, index) => (
              <tr
                key={row.id}
                tabIndex={0}
                aria-selected={row.id === selected}
                className={row.id === selected ? 'selected' : undefined}
                onClick={() => onSelect(row.id)}
                onFocus={() => onSelect(row.id)}
                onDoubleClick={() => onOpen?.(row)}
                onKeyDown={(event) => onKey(event, row, index)}
                onContextMenu={(event: MouseEvent) => {
                  event.preventDefault();
                  showMenu(row, event.clientX, event.clientY);
                }}
              >
                {columns.map((column) => (
                  <td key={column.title} title={column.tooltip?.(row)}>
                    {column.cell(row)}
                  </td>
                ))}
              </tr>
            ))
          )}
        </tbody>
      </table>
      {menuAt && <ContextMenu x={menuAt.x} y={menuAt.y} entries={menuAt.entries} onClose={() => setMenuAt(null)} />}
    </div>
  );
}
