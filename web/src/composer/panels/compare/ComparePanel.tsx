// Compare: a redline between two versions of the document, or a version and the current draft.
import { useQuery } from '@tanstack/react-query';
import { useState } from 'react';
import { errorText } from '../../../service/errors';
import { Pill } from '../../../shared/Pill';
import { scrollToBlock } from '../evidence/editorTick';
import type { PanelHost } from '../host';
import { shortTime } from '../review/time';
import { compareQueries } from './data';
import { CURRENT, CURRENT_LABEL } from './sample';
import type { CompareResult, DiffBlock } from './types';
import { ReadFailed, readOf } from '../../../shared/readFailed';

import '../evidence/panels.css';
import './compare.css';

interface Request {
  from: string;
  to: string;
  counter: number;
}

function versionText(version: PanelHost['versions'][number]): string {
  return `${version.label ?? 'Autosave'} · ${shortTime(version.createdAt)}`;
}

function Summary({ result }: { result: CompareResult }) {
  const { summary } = result;
  const none = summary.added + summary.removed + summary.changed === 0;
  return (
    <div className="cp-section cpc-head">
      <h3 className="cp-section-head cpc-title">{`${result.from} → ${result.to}`}</h3>
      {none ? (
        <p className="cp-empty">No differences</p>
      ) : (
        <p className="cp-detail">
          {[`${summary.changed} changed`, `${summary.added} added`, `${summary.removed} removed`,
            ...(summary.numberedBefore !== summary.numberedAfter ? [`¶ ${summary.numberedBefore} → ${summary.numberedAfter}`] : [])].join(' · ')}
        </p>
      )}
      {(summary.citationsAdded.length + summary.figuresAdded.length + summary.citationsRemoved.length + summary.figuresRemoved.length) > 0 && (
        <div className="cpc-pills">
          {[...summary.citationsAdded, ...summary.figuresAdded].map((entry) => <Pill key={`+${entry}`} tone="green">{`+ ${entry}`}</Pill>)}
          {[...summary.citationsRemoved, ...summary.figuresRemoved].map((entry) => <Pill key={`-${entry}`} tone="red">{`− ${entry}`}</Pill>)}
        </div>
      )}
    </div>
  );
}

function Redline({ host, blocks }: { host: PanelHost; blocks: readonly DiffBlock[] }) {
  return (
    <div className="cpc-redline">
      {blocks.map((block, index) => (
        <button
          key={`${block.blockId}-${index}`}
          type="button"
          className={`cpc-block is-${block.change}`}
          data-change={block.change}
          onClick={() => scrollToBlock(host.editor, block.blockId.startsWith('#') ? null : block.blockId)}
        >
          <span className="cpc-label">{block.label}</span>
          <span className="cpc-text">
            {block.pieces.map((piece, at) =>
              piece.kind === 'ins' ? <ins key={at}>{piece.text}</ins> : piece.kind === 'del' ? <del key={at}>{piece.text}</del> : <span key={at}>{piece.text}</span>,
            )}
          </span>
        </button>
      ))}
    </div>
  );
}

export function ComparePanel({ host }: { host: PanelHost }) {
  const { ctx, documentId, versions } = host;
  const [from, setFrom] = useState('');
  const [to, setTo] = useState(CURRENT);
  const [unchanged, setUnchanged] = useState(false);
  const [request, setRequest] = useState<Request | null>(null);
  const [flushing, setFlushing] = useState(false);
  const counter = request?.counter ?? 0;
  const result = useQuery({
    ...compareQueries.compare(ctx.matterId, documentId, request?.from ?? '', request?.to ?? '', counter),
    enabled: request !== null,
  });
  const ready = from !== '' && from !== to && !flushing;
  const read = readOf(result);

  const compare = async () => {
    if (!ready) return;
    setFlushing(true);
    await host.save();
    setFlushing(false);
    setRequest({ from, to, counter: counter + 1 });
  };

  const shownBlocks = result.data ? (unchanged ? result.data.diff : result.data.diff.filter((block) => block.change !== 'same')) : [];
  return (
    <div className="cp-panel">
      <div className="cpc-controls">
        <label className="cp-field">
          <span className="cp-label">From</span>
          <select className="input" value={from} onChange={(event) => setFrom(event.target.value)} disabled={versions.length === 0}>
            <option value="" disabled>Choose a version</option>
            {versions.map((version) => <option key={version.id} value={version.id}>{versionText(version)}</option>)}
          </select>
        </label>
        <label className="cp-field">
          <span className="cp-label">To</span>
          <select className="input" value={to} onChange={(event) => setTo(event.target.value)}>
            <option value={CURRENT}>{CURRENT_LABEL}</option>
            {versions.map((version) => <option key={version.id} value={version.id}>{versionText(version)}</option>)}
          </select>
        </label>
        <div className="cp-row">
          <button type="button" className="btn primary" disabled={!ready} onClick={() => void compare()}>Compare</button>
          <label className="cpc-check">
            <input type="checkbox" checked={unchanged} onChange={(event) => setUnchanged(event.target.checked)} />
            Unchanged paragraphs
          </label>
        </div>
      </div>
      {request === null && !flushing ? (
        <p className="cp-empty">{versions.length === 0 ? 'No saved versions' : 'Choose two versions'}</p>
      ) : flushing ? (
        <p className="cp-empty">Comparing…</p>
      ) : read.failed ? (
        <ReadFailed inline error={read.error} message={errorText(read.error, 'The comparison failed')} onRetry={read.retry} />
      ) : result.data === undefined ? (
        <p className="cp-empty">Comparing…</p>
      ) : result.data ? (
        <>
          <Summary result={result.data} />
          <Redline host={host} blocks={shownBlocks} />
        </>
      ) : null}
    </div>
  );
}
