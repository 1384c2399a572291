// Small pieces the people views share: pills, the initials badge, panels, links.
import { useCallback, useState, type ReactNode } from 'react';
import type { Tone } from '../../../service/contract/labels';

import './people.css';

export { LabelPill, Pill } from '../../../shared/Pill';

export function Badge({ initials, tone, large }: { initials: string; tone: Tone; large?: boolean }) {
  return (
    <span className={`pp-badge ${tone}${large ? ' large' : ''}`} aria-hidden>
      {initials}
    </span>
  );
}

export function Panel({ title, count, children }: { title: string; count?: number; children: ReactNode }) {
  return (
    <section className="pp-panel">
      <h3>
        {title}
        {count !== undefined && count > 0 && <span className="count">{count}</span>}
      </h3>
      {children}
    </section>
  );
}

export function Muted({ children }: { children: ReactNode }) {
  return <p className="pp-muted">{children}</p>;
}

export function LinkButton({ onClick, children, title }: { onClick: () => void; children: ReactNode; title?: string }) {
  return (
    <button type="button" className="pp-link" title={title} onClick={onClick}>
      {children}
    </button>
  );
}

export function CodeChip({ code, onOpen }: { code: string; onOpen: () => void }) {
  return (
    <button
      type="button"
      className="pp-chip"
      title={`Open ${code}`}
      onClick={(event) => {
        event.stopPropagation();
        onOpen();
      }}
      onDoubleClick={(event) => event.stopPropagation()}
    >
      {code}
    </button>
  );
}

export function Details({ rows }: { rows: ReadonlyArray<[label: string, value: ReactNode] | null | false> }) {
  return (
    <dl className="pp-dl">
      {rows.map((row) =>
        row ? (
          <div key={row[0]} style={{ display: 'contents' }}>
            <dt>{row[0]}</dt>
            <dd className="selectable">{row[1]}</dd>
          </div>
        ) : null,
      )}
    </dl>
  );
}

/** Links that open the documents, "<code> · <title>" each. */
export function DocumentLinks({ documents, onOpen }: { documents: ReadonlyArray<{ id: string; code: string; title: string }>; onOpen: (id: string, code: string) => void }) {
  return (
    <ul className="pp-list">
      {documents.map((doc) => (
        <li key={doc.id}>
          <LinkButton onClick={() => onOpen(doc.id, doc.code)}>
            {doc.code} · {doc.title}
          </LinkButton>
        </li>
      ))}
    </ul>
  );
}

export const rowKey = (row: { id: string }): string => row.id;

/** The grid's selection, kept only when the rows chosen change. */
export function useSelected<T extends { id: string }>(): [T[], (rows: T[]) => void] {
  const [selected, setSelected] = useState<T[]>([]);
  const update = useCallback((rows: T[]) => {
    setSelected((current) => (current.length === rows.length && current.every((row, at) => row === rows[at]) ? current : rows));
  }, []);
  return [selected, update];
}
