// Authority: case-law search and the matter's research, the case viewer that inserts citations
// and quotations, and the document's table of authorities.
import { useQuery } from '@tanstack/react-query';
import { useState } from 'react';
import type { PanelHost } from '../host';
import { SEARCH_DELAY_MS, authorityQueries, searchText, type Decision, type PropositionRecord } from '../../../shared/authority/data';
import { SAMPLE_PILL, SAMPLE_TOOLTIP } from '../../../shared/authority/text';
import { Pill } from '../../../shared/Pill';
import { useDebounced } from '../evidence/useDebounced';
import { AuthoritiesTable } from './AuthoritiesTable';
import { CaseViewer } from './CaseViewer';
import { errorLine } from './errorLine';
import { standingTone } from './record';
import { ReadFailed, readOf } from '../../../shared/readFailed';
import '../evidence/panels.css';
import './authority.css';

export function AuthorityPanel({ host }: { host: PanelHost }) {
  const [open, setOpen] = useState<Decision | null>(null);
  const [query, setQuery] = useState('');
  if (open) return <CaseViewer host={host} decision={open} onBack={() => setOpen(null)} />;
  return (
    <div className="cp-panel">
      <input
        className="input"
        type="search"
        aria-label="Search case law"
        placeholder="Search case law"
        value={query}
        onChange={(event) => setQuery(event.target.value)}
      />
      {query.trim() === '' ? <MatterResearch host={host} onOpen={setOpen} /> : <SearchResults host={host} query={query} onOpen={setOpen} />}
      <AuthoritiesTable host={host} />
    </div>
  );
}

function SearchResults({ host, query, onOpen }: { host: PanelHost; query: string; onOpen(decision: Decision): void }) {
  const settled = useDebounced(query, SEARCH_DELAY_MS);
  const active = searchText(settled) !== '';
  const search = useQuery({ ...authorityQueries.search(host.ctx.matterId, settled), enabled: active });
  const items = search.data?.items;
  const read = readOf(search);
  return (
    <section className="cp-section">
      <h3 className="cp-section-head">Results</h3>
      {items === undefined || (search.isFetching && searchText(settled) !== searchText(query)) ? (
        read.failed ? (
          <ReadFailed inline error={read.error} message={errorLine(read.error)} onRetry={read.retry} />
        ) : (
          <p className="cp-empty">Searching…</p>
        )
      ) : items.length === 0 ? (
        <p className="cp-empty">No cases found</p>
      ) : (
        items.map((decision) => <CaseRow key={decision.id} decision={decision} onOpen={onOpen} />)
      )}
    </section>
  );
}

function firstProposition(propositions: readonly PropositionRecord[] | undefined, authorityId: string): string | null {
  return propositions?.find((p) => p.links.some((link) => link.authorityId === authorityId))?.text ?? null;
}

function MatterResearch({ host, onOpen }: { host: PanelHost; onOpen(decision: Decision): void }) {
  const list = useQuery(authorityQueries.list(host.ctx.matterId));
  const propositions = useQuery(authorityQueries.propositions(host.ctx.matterId));
  const read = readOf(list);
  return (
    <section className="cp-section">
      <h3 className="cp-section-head">Matter Research</h3>
      <p className="cp-hint">Cases saved, linked or cited in this matter</p>
      {read.failed ? (
        <ReadFailed inline error={read.error} message={errorLine(read.error)} onRetry={read.retry} />
      ) : list.data === undefined ? (
        <p className="cp-empty">Loading…</p>
      ) : list.data.items.length === 0 ? (
        <p className="cp-empty">None</p>
      ) : (
        list.data.items.map((decision) => (
          <CaseRow key={decision.id} decision={decision} onOpen={onOpen} proposition={firstProposition(propositions.data?.items, decision.id)} />
        ))
      )}
    </section>
  );
}

function CaseRow({ decision, onOpen, proposition = null }: { decision: Decision; onOpen(decision: Decision): void; proposition?: string | null }) {
  const line = [decision.citation, decision.court].filter((part) => part).join(' · ');
  return (
    <button type="button" className="cp-card cpa-case" onClick={() => onOpen(decision)}>
      <span className="cp-title cpa-case-title">{decision.title}</span>
      {line !== '' && <span className="cp-detail">{line}</span>}
      <span className="cp-card-head">
        <Pill tone={standingTone(decision.standing.weight)}>{decision.standing.label}</Pill>
        {decision.sample && <Pill tone="slate" title={SAMPLE_TOOLTIP}>{SAMPLE_PILL}</Pill>}
      </span>
      {proposition !== null && <span className="cp-detail cpa-proposition">{proposition}</span>}
    </button>
  );
}
