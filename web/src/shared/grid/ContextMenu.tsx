// The lists' own context menu: opened at the pointer, driven by the keys, gone on any click
// elsewhere, loss of focus or resize.
import { useEffect, useLayoutEffect, useRef, useState, type KeyboardEvent } from 'react';

import { placeMenu } from './menuPlacement';
import './contextMenu.css';

export interface MenuItem {
  label: string;
  shortcut?: string;
  disabled?: boolean;
  danger?: boolean;
  run: () => void;
}

export type MenuEntry = MenuItem | 'separator';

export interface ContextMenuProps {
  x: number;
  y: number;
  entries: readonly MenuEntry[];
  onClose: () => void;
}

function enabledIndexes(entries: readonly MenuEntry[]): number[] {
  return entries.flatMap((entry, index) => (entry !== 'separator' && !entry.disabled ? [index] : []));
}

export function ContextMenu({ x, y, entries, onClose }: ContextMenuProps) {
  const menu = useRef<HTMLDivElement>(null);
  const [place, setPlace] = useState({ left: x, top: y });
  const [highlight, setHighlight] = useState<number | null>(null);
  const close = useRef(onClose);
  close.current = onClose;

  useLayoutEffect(() => {
    const element = menu.current;
    if (!element) return;
    const box = element.getBoundingClientRect();
    setPlace(placeMenu({ x, y }, { width: box.width, height: box.height }, { width: window.innerWidth, height: window.innerHeight }));
    element.focus();
  }, [x, y]);

  useEffect(() => {
    const onPointer = (event: MouseEvent) => {
      if (!menu.current?.contains(event.target as Node)) close.current();
    };
    const onGone = () => close.current();
    window.addEventListener('mousedown', onPointer, true);
    window.addEventListener('resize', onGone);
    window.addEventListener('blur', onGone);
    return () => {
      window.removeEventListener('mousedown', onPointer, true);
      window.removeEventListener('resize', onGone);
      window.removeEventListener('blur', onGone);
    };
  }, []);

  const run = (entry: MenuEntry | undefined) => {
    if (!entry || entry === 'separator' || entry.disabled) return;
    onClose();
    entry.run();
  };

  const onKeyDown = (event: KeyboardEvent) => {
    const enabled = enabledIndexes(entries);
    if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
      if (enabled.length === 0) return;
      const at = highlight === null ? -1 : enabled.indexOf(highlight);
      const step = event.key === 'ArrowDown' ? 1 : -1;
      const next = at < 0 ? (step > 0 ? 0 : enabled.length - 1) : (at + step + enabled.length) % enabled.length;
      setHighlight(enabled[next]!);
    } else if (event.key === 'Enter') {
      if (highlight !== null) run(entries[highlight]);
    } else if (event.key === 'Escape') {
      onClose();
    } else {
      return;
    }
    event.preventDefault();
    event.stopPropagation();
  };

  return (
    <div
      ref={menu}
      className="ctxmenu"
      role="menu"
      tabIndex={-1}
      style={{ left: place.left, top: place.top }}
      onKeyDown={onKeyDown}
      onBlur={(event) => {
        if (!menu.current?.contains(event.relatedTarget as Node | null)) onClose();
      }}
      onContextMenu={(event) => event.preventDefault()}
    >
      {entries.map((entry, index) =>
        entry === 'separator' ? (
          <div key={index} className="ctxmenu-sep" role="separator" />
        ) : (
          <button
            key={index}
            type="button"
            role="menuitem"
            tabIndex={-1}
            className={[
              'ctxmenu-item',
              entry.danger ? 'danger' : '',
              highlight === index ? 'active' : '',
            ].join(' ').trim()}
            disabled={entry.disabled}
            onMouseEnter={() => !entry.disabled && setHighlight(index)}
            onClick={() => run(entry)}
          >
            <span>{entry.label}</span>
            {entry.shortcut && <span className="ctxmenu-key">{entry.shortcut}</span>}
          </button>
        ),
      )}
    </div>
  );
}
