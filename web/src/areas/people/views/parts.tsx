// Small pieces the people views share: pills, the initials badge, panels, links.
import type { ReactNode } from 'react';

import type { Tone } from '../../../service/contract/labels';
import { LinkText } from '../../../shared/LinkText';

import './people.css';

export { LinkText } from '../../../shared/LinkText';
export { Muted } from '../../../shared/Muted';
export { Panel } from '../../../shared/Panel';
export { LabelPill, Pill } from '../../../shared/Pill';

export function Badge({ initials, tone, large }: { initials: string; tone: Tone; large?: boolean }) {
  return (
    <span className={`pp-badge ${tone}${large ? ' large' : ''}`} aria-hidden>
      {initials}
    </span>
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
          <LinkText onOpen={() => onOpen(doc.id, doc.code)}>
            {doc.code} · {doc.title}
          </LinkText>
        </li>
      ))}
    </ul>
  );
}
