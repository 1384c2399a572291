// Evidence: the documents of the record that bear on the paragraph at the cursor, and the
// document's exhibits.
import { useQuery } from '@tanstack/react-query';
import { useEffect, useRef, useState } from 'react';
import type { PanelHost } from '../host';
import { errorText } from '../../../service/errors';
import { useEditorTick } from './editorTick';
import { paragraphAtCursor } from './context';
import { SEARCH_DELAY_MS, evidencePanelQueries, searchActive } from './data';
import { ExhibitsSection } from './ExhibitsSection';
import { HitCard } from './HitCard';
import { useDebounced } from './useDebounced';
import type { EvidenceHit } from './types';
import { ReadFailed, readOf } from '../../../shared/readFailed';
const SEARCH_FAILED = 'Couldn’t search the record.';

import './panels.css';
import './evidence.css';

export function EvidencePanel({ host }: { host: PanelHost }) {
  const { ctx, documentId, editor } = host;
  useEditorTick(editor);
  const [query, setQuery] = useState('');
  const paragraph = paragraphAtCursor(editor);
  const text = useDebounced(paragraph.text, SEARCH_DELAY_MS);
  const settledQuery = useDebounced(query, SEARCH_DELAY_MS);
  const exhibits = useQuery(evidencePanelQueries.exhibits(ctx.matterId, documentId));
  const search = useQuery(evidencePanelQueries.search(ctx.matterId, documentId, text, settledQuery));
  const active = searchActive(text, settledQuery);
  const searchRead = readOf(search);
  // The window's copy of the exhibits (labels in the text, the outline) follows each read; the
  // host is new on every render, so only a new list is passed on.
  const changed = useRef(host.exhibitsChanged);
  changed.current = host.exhibitsChanged;
  useEffect(() => {
    if (exhibits.data) changed.current?.(exhibits.data.items.map(({ evidenceId, label }) => ({ evidenceId, label })));
  }, [exhibits.data]);
  const labels = new Map((exhibits.data?.items ?? []).map((item) => [item.evidenceId, item.label]));
  const cited = new Set(paragraph.cited.map((entry) => entry.evidenceId));
  const card = (hit: EvidenceHit) => (
    <HitCard key={hit.id} host={host} hit={hit} exhibit={labels.get(hit.id) ?? null} citedHere={cited.has(hit.id)} exhibitsKnown={exhibits.isSuccess} />
  );

  return (
    <div className="cp-panel">
      <input
        className="input"
        type="search"
        aria-label="Search the vault"
        placeholder="Search the vault"
        value={query}
        onChange={(event) => setQuery(event.target.value)}
      />
      {query.trim() === '' && paragraph.cited.length > 0 && (
        <section className="cp-section">
          <h3 className="cp-section-head">Cited Here</h3>
          {paragraph.cited.map((entry) => (
            <div key={entry.evidenceId} className="cp-row">
              <button type="button" className="cp-link cp-code" onClick={() => ctx.quickLook('evidence', entry.evidenceId, entry.title ?? entry.code ?? '')}>
                {entry.code ?? entry.evidenceId}
              </button>
              <span className="cp-detail cpe-ellipsis">{entry.title}</span>
            </div>
          ))}
        </section>
      )}
      {!active ? (
        <p className="cp-empty">No paragraph selected</p>
      ) : search.data === undefined ? (
        searchRead.failed ? (
          <ReadFailed inline error={searchRead.error} message={errorText(searchRead.error, SEARCH_FAILED)} onRetry={searchRead.retry} />
        ) : (
          <p className="cp-empty">Searching…</p>
        )
      ) : search.data.related.length === 0 && search.data.potential.length === 0 ? (
        <p className="cp-empty">Not in the record</p>
      ) : (
        <>
          {search.data.related.length > 0 && (
            <section className="cp-section">
              <h3 className="cp-section-head">Linked to Its Facts</h3>
              <p className="cp-hint">Documents linked to the facts this paragraph states</p>
              {search.data.related.map(card)}
            </section>
          )}
          {search.data.potential.length > 0 && (
            <section className="cp-section">
              <h3 className="cp-section-head">{settledQuery.trim() !== '' ? 'Results' : 'Shares Its Words'}</h3>
              {search.data.potential.map(card)}
            </section>
          )}
        </>
      )}
      <ExhibitsSection host={host} query={exhibits} />
    </div>
  );
}
