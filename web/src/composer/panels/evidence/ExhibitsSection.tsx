// The documents filed with this one, in the order that gives them their labels.
import type { UseQueryResult } from '@tanstack/react-query';
import { useEffect, useRef, useState } from 'react';
import type { PanelHost } from '../host';
import { errorText } from '../../../service/errors';
import { Pill } from '../../../shared/Pill';
import type { ExhibitStyle } from '../../rules/evidence';
import { describeExhibitUndoably, moveExhibit, removeExhibitUndoably, restyleExhibits } from './actions';
import type { ExhibitList, PanelExhibit } from './types';
import { ReadFailed, readOf } from '../../../shared/readFailed';

export function privilegeText(privilege: string | null | undefined): string | null {
  if (!privilege || privilege === 'NON_PRIVILEGED') return null;
  return privilege.toLowerCase().replace(/_/g, ' ');
}

export function ExhibitsSection({ host, query }: { host: PanelHost; query: UseQueryResult<ExhibitList> }) {
  const where = { matterId: host.ctx.matterId, documentId: host.documentId };
  const list = query.data;
  const read = readOf(query);
  return (
    <section className="cp-section cpe-exhibits">
      <div className="cp-row">
        <h3 className="cp-section-head">Exhibits</h3>
        {list && (
          <select
            className="input cpe-style"
            aria-label="Exhibit labels"
            value={list.style}
            disabled={!host.canEdit}
            onChange={(event) => void restyleExhibits(where, list.style, event.target.value as ExhibitStyle)}
          >
            <option value="number">1, 2, 3</option>
            <option value="letter">A, B, C</option>
          </select>
        )}
      </div>
      <p className="cp-hint">Filed with this document. Their order sets the labels.</p>
      {read.failed && <ReadFailed inline error={read.error} message={errorText(read.error, 'Couldn’t read the exhibits.')} onRetry={read.retry} />}
      {list && list.items.length === 0 && <p className="cp-empty">None</p>}
      {list?.items.map((exhibit, index) => (
        <ExhibitRow key={exhibit.evidenceId} host={host} list={list} exhibit={exhibit} index={index} />
      ))}
    </section>
  );
}

function ExhibitRow({ host, list, exhibit, index }: { host: PanelHost; list: ExhibitList; exhibit: PanelExhibit; index: number }) {
  const where = { matterId: host.ctx.matterId, documentId: host.documentId };
  const [draft, setDraft] = useState(exhibit.description ?? '');
  useEffect(() => setDraft(exhibit.description ?? ''), [exhibit.description]);
  const privilege = privilegeText(exhibit.snapshot.privilege);
  const code = exhibit.snapshot.code ?? exhibit.evidenceId;
  // Enter saves and the blur that follows must not save the same text a second time.
  const sent = useRef(exhibit.description ?? '');
  useEffect(() => {
    sent.current = exhibit.description ?? '';
  }, [exhibit.description]);
  const save = () => {
    if (draft.trim() === sent.current.trim()) return;
    sent.current = draft;
    void describeExhibitUndoably(where, exhibit, draft);
  };
  return (
    <div className="cp-card" data-exhibit={exhibit.evidenceId}>
      <div className="cp-card-head">
        <span className="cp-title cpe-label">{`Exhibit ${exhibit.label}`}</span>
        <button type="button" className="cp-link cp-code" onClick={() => host.ctx.quickLook('evidence', exhibit.evidenceId, exhibit.snapshot.title ?? code)}>{code}</button>
        {privilege !== null && <Pill tone="red">{privilege}</Pill>}
      </div>
      {exhibit.snapshot.title && <p className="cp-detail">{exhibit.snapshot.title}</p>}
      {host.canEdit && (
        <div className="cp-actions">
          <button type="button" className="btn" disabled={index === 0} onClick={() => void moveExhibit(where, list, index, -1)}>Move Up</button>
          <button type="button" className="btn" disabled={index === list.items.length - 1} onClick={() => void moveExhibit(where, list, index, 1)}>Move Down</button>
          <button type="button" className="btn" onClick={() => void removeExhibitUndoably(where, list, exhibit)}>Remove Exhibit</button>
        </div>
      )}
      <label className="cp-field">
        <span className="cp-label">Description</span>
        <input
          className="input"
          value={draft}
          maxLength={500}
          readOnly={!host.canEdit}
          onChange={(event) => setDraft(event.target.value)}
          onBlur={() => host.canEdit && save()}
          onKeyDown={(event) => {
            if (event.key === 'Enter' && host.canEdit) {
              event.preventDefault();
              save();
            }
          }}
        />
      </label>
    </div>
  );
}
