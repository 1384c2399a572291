// The head's Export button and its menu of what the document may be exported as.
import { Download } from 'lucide-react';
import { useRef, useState } from 'react';

import { ContextMenu, type MenuEntry } from '../../shared/grid';

export interface ExportChoice<Key extends string> {
  key: Key;
  label: string;
  separatorBefore?: boolean;
}

export interface ExportMenuProps<Key extends string> {
  items: readonly ExportChoice<Key>[];
  onExport: (key: Key) => void;
}

export function ExportMenu<Key extends string>({ items, onExport }: ExportMenuProps<Key>) {
  const button = useRef<HTMLButtonElement>(null);
  const [at, setAt] = useState<{ x: number; y: number } | null>(null);
  if (items.length === 0) return null;
  const entries: MenuEntry[] = items.flatMap((item): MenuEntry[] => [
    ...(item.separatorBefore ? (['separator'] as const) : []),
    { label: item.label, run: () => onExport(item.key) },
  ]);
  const open = () => {
    const box = button.current?.getBoundingClientRect();
    if (box) setAt({ x: box.left, y: box.bottom + 4 });
  };
  return (
    <>
      <button ref={button} type="button" className="btn" aria-haspopup="menu" aria-expanded={at !== null} onClick={open}>
        <Download aria-hidden />
        Export
      </button>
      {at ? <ContextMenu x={at.x} y={at.y} entries={entries} onClose={() => setAt(null)} /> : null}
    </>
  );
}
