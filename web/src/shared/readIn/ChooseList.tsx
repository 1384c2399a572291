// The case's PDF and Word documents, one of which is read in.
import { useQuery } from '@tanstack/react-query';
import { useMemo, useRef, useState, type KeyboardEvent } from 'react';

import type { EvidenceRow } from '../../service/contract';
import { queries } from '../../service/queryKeys';
import { formatDate } from '../format/format';

const PLEADING_TYPES: ReadonlySet<string> = new Set([
  'application/pdf',
  'application/msword',
  'application/vnd.openxmlformats-officedocument.wordprocessingml.document',
]);

export function isPleadingType(mimeType: string): boolean {
  return PLEADING_TYPES.has(mimeType);
}

export function ChooseList({ matterId, onPick }: { matterId: string; onPick: (row: EvidenceRow) => void }) {
  const evidence = useQuery(queries.evidence(matterId));
  const [filter, setFilter] = useState('');
  const [active, setActive] = useState(0);
  const list = useRef<HTMLDivElement>(null);

  const rows = useMemo(() => {
    const needle = filter.trim().toLowerCase();
    return (evidence.data?.items ?? []).filter(
      (row) =>
        isPleadingType(row.mimeType) &&
        (needle === '' || row.code.toLowerCase().includes(needle) || row.title.toLowerCase().includes(needle)),
    );
  }, [evidence.data, filter]);
  const at = Math.min(active, Math.max(0, rows.length - 1));

  const onKey = (event: KeyboardEvent) => {
    if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
      event.preventDefault();
      const next = Math.max(0, Math.min(rows.length - 1, at + (event.key === 'ArrowDown' ? 1 : -1)));
      setActive(next);
      list.current?.querySelector(`[data-at="${next}"]`)?.scrollIntoView?.({ block: 'nearest' });
    } else if (event.key === 'Enter') {
      event.preventDefault();
      const row = rows[at];
      if (row) onPick(row);
    }
  };

  return (
    <div className="ri-choose">
      <input
        className="input"
        type="search"
        autoFocus
        value={filter}
        placeholder="Filter PDF and Word documents"
        aria-label="Filter PDF and Word documents"
        aria-controls="ri-choose-list"
        aria-activedescendant={rows[at] ? `ri-choose-${rows[at].id}` : undefined}
        onChange={(event) => {
          setFilter(event.target.value);
          setActive(0);
        }}
        onKeyDown={onKey}
      />
      {/* The list scrolls: it takes the focus too, with the same keys as the filter. */}
      <div
        className="ri-choose-list"
        role="listbox"
        id="ri-choose-list"
        ref={list}
        aria-label="PDF and Word documents"
        tabIndex={0}
        aria-activedescendant={rows[at] ? `ri-choose-${rows[at].id}` : undefined}
        onKeyDown={onKey}
      >
        {evidence.isPending ? (
          <div className="ri-choose-empty">
            <div className="spinner" aria-hidden />
          </div>
        ) : rows.length === 0 ? (
          <div className="ri-choose-empty">No PDF or Word documents</div>
        ) : (
          rows.map((row, index) => (
            <div
              key={row.id}
              id={`ri-choose-${row.id}`}
              role="option"
              data-at={index}
              aria-selected={index === at}
              className={`ri-choose-row${index === at ? ' active' : ''}`}
              onMouseEnter={() => setActive(index)}
              onClick={() => onPick(row)}
            >
              <span className="ri-choose-code">{row.code}</span>
              <span className="ri-choose-title">{row.title}</span>
              <span className="ri-muted">{formatDate(row.dateCreated)}</span>
            </div>
          ))
        )}
      </div>
    </div>
  );
}
