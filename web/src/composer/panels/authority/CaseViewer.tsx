// One case opened from the panel: its opinions paragraph by paragraph with their page markers,
// and the citation (with the selected paragraph's pin) or quotation to insert.
import { useQuery } from '@tanstack/react-query';
import { useState } from 'react';
import { ArrowLeft } from 'lucide-react';
import type { PanelHost } from '../host';
import { authorityQueries, type Decision, type DecisionDetail } from '../../../shared/authority/data';
import { Pill } from '../../../shared/Pill';
import { formatAuthority } from '../../rules/authority';
import { insertAuthority } from './insert';
import { opinionLabel, paragraphParts, paragraphPin, quotationOf, snapshotOf, standingTone } from './record';
import { errorLine } from './errorLine';
import { ReadFailed, readOf } from '../../../shared/readFailed';

interface Props {
  host: PanelHost;
  decision: Decision;
  onBack(): void;
}

export function CaseViewer({ host, decision, onBack }: Props) {
  const detail = useQuery(authorityQueries.item(host.ctx.matterId, decision.id));
  const read = readOf(detail);
  return (
    <div className="cp-panel">
      <div className="cpa-backbar">
        <button type="button" className="icon-btn" aria-label="Back" title="Back" onClick={onBack}>
          <ArrowLeft size={16} />
        </button>
        <span className="cp-section-head">Case</span>
        <button type="button" className="btn cpa-open" onClick={() => host.ctx.openItem('authority', decision.id, decision.title)}>Open in Authority</button>
      </div>
      {read.failed ? (
        <ReadFailed inline error={read.error} message={errorLine(read.error)} onRetry={read.retry} />
      ) : detail.data === undefined ? (
        <p className="cp-empty">Loading…</p>
      ) : (
        <CaseBody host={host} detail={detail.data} />
      )}
    </div>
  );
}

function yearOf(decidedAt: string | null): string | null {
  return decidedAt && /^\d{4}/.test(decidedAt) ? decidedAt.slice(0, 4) : null;
}

function CaseBody({ host, detail }: { host: PanelHost; detail: DecisionDetail }) {
  const [opinionIndex, setOpinionIndex] = useState(0);
  const [selected, setSelected] = useState<number | null>(null);
  const [quote, setQuote] = useState<string | null>(null);
  const opinion = detail.opinions[Math.min(opinionIndex, detail.opinions.length - 1)] ?? null;
  const snapshot = snapshotOf(detail);
  const pin = opinion && selected !== null ? paragraphPin(opinion.paragraphs, selected, snapshot) : null;
  const preview = formatAuthority(snapshot, { form: 'full', pin });
  const [start, end] = preview.nameRange ?? [0, 0];
  const courtYear = [detail.court, yearOf(detail.decidedAt)].filter((part) => part).join(' · ');

  const choose = (index: number): void => {
    setSelected(index);
    const paragraph = opinion?.paragraphs[index];
    const selection = window.getSelection()?.toString() ?? '';
    setQuote(paragraph ? quotationOf(paragraph, selection) : null);
  };

  const insert = (withQuote: boolean): void => {
    insertAuthority(host.editor, {
      authorityId: detail.id,
      opinionId: opinion?.id ?? null,
      paragraph: selected,
      pin,
      quote: withQuote ? quote : null,
      snapshot,
    });
  };

  return (
    <>
      <section className="cp-section">
        <h3 className="cp-title cpa-case-name">{detail.title}</h3>
        {courtYear !== '' && <p className="cp-detail">{courtYear}</p>}
        <div className="cp-card-head">
          <Pill tone={standingTone(detail.standing.weight)}>{detail.standing.label}</Pill>
        </div>
        <p className="cpa-preview" aria-label="Citation">
          {preview.text.slice(0, start)}
          <em>{preview.text.slice(start, end)}</em>
          {preview.text.slice(end)}
        </p>
        {preview.missing.length > 0 && <p className="cp-detail cpa-missing">{`Missing: ${preview.missing.join(', ')}`}</p>}
        {host.canEdit && (
          <div className="cp-actions">
            <button type="button" className="btn primary" onClick={() => insert(false)}>Insert Citation</button>
            {quote !== null && <button type="button" className="btn" onClick={() => insert(true)}>Insert Quotation</button>}
          </div>
        )}
      </section>
      {detail.opinions.length > 1 && (
        <div className="cpa-opinions" role="group" aria-label="Opinions">
          {detail.opinions.map((entry, index) => (
            <button
              key={entry.id}
              type="button"
              className={`btn${index === opinionIndex ? ' primary' : ''}`}
              aria-pressed={index === opinionIndex}
              onClick={() => {
                setOpinionIndex(index);
                setSelected(null);
                setQuote(null);
              }}
            >
              {opinionLabel(entry.kind)}
            </button>
          ))}
        </div>
      )}
      {opinion && (
        <section className="cp-section cpa-opinion">
          {opinion.paragraphs.map((paragraph, index) => (
            <div
              key={index}
              className={`cpa-paragraph${selected === index ? ' is-selected' : ''}`}
              tabIndex={0}
              aria-current={selected === index ? 'true' : undefined}
              data-paragraph={index}
              onMouseUp={() => choose(index)}
              onKeyDown={(event) => {
                if (event.key === 'Enter' || event.key === ' ') {
                  event.preventDefault();
                  choose(index);
                }
              }}
            >
              {paragraphParts(paragraph).map((part, i) =>
                part.page !== null ? (
                  <span key={i} className="cpa-page" aria-label={`Page ${part.page}`}>{`*${part.page}`}</span>
                ) : (
                  <span key={i}>{part.text}</span>
                ),
              )}
            </div>
          ))}
        </section>
      )}
    </>
  );
}
