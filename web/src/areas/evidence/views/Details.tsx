// An evidence item's details: the list's inspector and the item view's "Details" sidebar.
import { Check, FileText, Sparkles, SquarePen } from 'lucide-react';
import { useState, type ReactNode } from 'react';

import type { EvidenceDetail } from '../../../service/contract';
import { countOf, formatDate, formatNumber, formatSize, NONE, readTime } from '../../../shared/format/format';
import { InspectorPanel } from '../../../shared/inspector';
import type { AreaContext } from '../../../shared/viewContext/context';
import { addNote } from '../actions';
import {
  batesLabel,
  capitalised,
  fingerprintRow,
  privilegeLabel,
  statusLabel,
  typeLabel,
} from '../labels';
import './evidence.css';

export interface DetailsProps {
  context: AreaContext;
  item: EvidenceDetail;
  /** "Inspector" beside the list, "Details" in the item view. */
  label: string;
  /** The page a new note is about, when the item is open at one. */
  page?: number | null;
  /** The Quick Look preview edits nothing. */
  editable?: boolean;
  onEdit?: () => void;
}

function Row({ label, children }: { label: string; children: ReactNode }) {
  if (children === null || children === undefined || children === '') return null;
  return (
    <div className="inspector-field">
      <dt>{label}</dt>
      <dd className="selectable">{children}</dd>
    </div>
  );
}

function Section({ title, count, children }: { title: string; count?: number; children: ReactNode }) {
  return (
    <section className="inspector-section">
      <h4>
        {title}
        {count !== undefined && <span className="count">{formatNumber(count)}</span>}
      </h4>
      {children}
    </section>
  );
}

export function subtitleOf(item: Pick<EvidenceDetail, 'code' | 'evidenceType' | 'pageCount'>): string {
  const pages = item.pageCount ? ` · ${countOf(item.pageCount, 'page')}` : '';
  return `${item.code} · ${typeLabel(item.evidenceType)}${pages}`;
}

export function Details({ context, item, label, page = null, editable = true, onEdit }: DetailsProps) {
  const mayEdit = editable && !context.readOnly && context.can('evidence.edit');
  const fingerprint = fingerprintRow(item);
  const links = item.links;
  const linkCount = links.facts.length + links.counts.length + links.people.length;
  const members = item.family.members;

  return (
    <InspectorPanel className="ev-details" label={label}>
      <div className="inspector-head">
        <FileText aria-hidden />
        <div className="inspector-titles">
          <h3 className="selectable">{item.title}</h3>
          <p className="selectable">{subtitleOf(item)}</p>
        </div>
      </div>
      {(item.flagged || context.can('assistant.panel') || (mayEdit && onEdit)) && (
        <div className="ev-details-actions">
          {item.flagged && <span className="pill amber">Flagged</span>}
          <span className="spacer" />
          {context.can('assistant.panel') && (
            <button
              type="button"
              className="btn"
              onClick={() => context.askAi(`What does ${item.code} show?`, { evidenceId: item.id, label: item.code })}
            >
              <Sparkles aria-hidden />
              Ask AI
            </button>
          )}
          {mayEdit && onEdit && (
            <button type="button" className="btn" onClick={onEdit}>
              <SquarePen aria-hidden />
              Edit
            </button>
          )}
        </div>
      )}
      {item.description && <p className="ev-description selectable">{item.description}</p>}
      <dl className="inspector-fields">
        <Row label="Date">{readTime(item.dateCreated) !== null ? formatDate(item.dateCreated) : (item.dateNote ?? NONE)}</Row>
        <Row label="Custodian">{item.custodian}</Row>
        <Row label="Source">{item.source}</Row>
        <Row label="Location">{item.location === 'FIRM_DRIVE' ? `Firm drive · ${item.path ?? ''}` : 'Quorvane'}</Row>
        <Row label="File">{item.originalFilename}</Row>
        <Row label="Size">{formatSize(item.byteSize)}</Row>
        <Row label="Fingerprint">
          <span className={fingerprint.mismatch ? 'ev-mismatch' : 'mono'} title={fingerprint.title}>
            {fingerprint.text}
            {fingerprint.tick && <Check className="ev-tick" aria-label="Matches" />}
          </span>
        </Row>
        <Row label="Bates">{batesLabel(item)}</Row>
        <Row label="Privilege">{privilegeLabel(item.privilege)}</Row>
        <Row label="Status">{statusLabel(item.productionStatus)}</Row>
        <Row label="Significance">{item.significance ? capitalised(item.significance) : null}</Row>
        <Row label="Added">{`${formatDate(item.uploadedAt)}${item.uploadedBy ? ` · ${item.uploadedBy}` : ''}`}</Row>
        <Row label="Flagged">
          {item.flagged ? `${formatDate(item.flagged.at)}${item.flagged.by ? ` · ${item.flagged.by}` : ''}` : null}
        </Row>
      </dl>
      {item.significanceNote && (
        <Section title="Why it matters">
          <p className="ev-text selectable">{item.significanceNote}</p>
        </Section>
      )}
      <Section title="Linked to" count={linkCount}>
        {linkCount === 0 ? (
          <p className="ev-muted">Not linked yet</p>
        ) : (
          <ul className="ev-links">
            {links.facts.map((fact) => (
              <li key={`fact-${fact.id}`}>
                <button type="button" className="ev-link" onClick={() => context.openItem('fact', fact.id, fact.code)}>
                  <span className="mono">{fact.code}</span>
                  <span className="ev-muted">{fact.confirmed ? fact.relation.toLowerCase() : 'unconfirmed'}</span>
                </button>
              </li>
            ))}
            {links.counts.map((count) => (
              <li key={`count-${count.id}`}>
                <button
                  type="button"
                  className="ev-link"
                  onClick={() => context.openItem('count', String(count.number), `Count ${count.number} · ${count.title}`)}
                >
                  <span>Count {count.number}</span>
                  <span className="ev-muted">{count.title}</span>
                </button>
              </li>
            ))}
            {links.people.map((person) => (
              <li key={`person-${person.id}`}>
                <button type="button" className="ev-link" onClick={() => context.openItem('person', person.id, person.fullName)}>
                  <span>{person.fullName}</span>
                </button>
              </li>
            ))}
          </ul>
        )}
      </Section>
      {members.length > 0 && (
        <Section title="Family" count={members.length}>
          <ul className="ev-links">
            {members.map((member) => (
              <li key={member.id}>
                <button type="button" className="ev-link" onClick={() => context.openItem('evidence', member.id, member.code)}>
                  <span className="mono">{member.code}</span>
                  <span className="ev-muted">{member.title}</span>
                </button>
              </li>
            ))}
          </ul>
        </Section>
      )}
      {(item.annotations.length > 0 || mayEdit) && (
        <Section title="Notes" count={item.annotations.length}>
          <ul className="ev-notes">
            {item.annotations.map((note) => (
              <li key={note.id}>
                <span className="ev-muted">
                  {(note.createdBy ?? note.layer.toLowerCase()) + ' · ' + formatDate(note.createdAt)}
                  {note.page !== null ? ` · p. ${note.page}` : ''}
                </span>
                <p className="ev-text selectable">{note.text}</p>
              </li>
            ))}
          </ul>
          {mayEdit && <NoteBox matterId={context.matterId} item={item} page={page} />}
        </Section>
      )}
    </InspectorPanel>
  );
}

function NoteBox({ matterId, item, page }: { matterId: string; item: EvidenceDetail; page: number | null }) {
  const [text, setText] = useState('');
  const [busy, setBusy] = useState(false);
  const blank = text.trim() === '';
  const add = async () => {
    if (blank || busy) return;
    setBusy(true);
    const done = await addNote(matterId, item, text, page);
    setBusy(false);
    if (done) setText('');
  };
  return (
    <div className="ev-note-box">
      <textarea
        className="input"
        rows={2}
        aria-label="Add a note"
        placeholder="Add a note"
        value={text}
        onChange={(event) => setText(event.target.value)}
      />
      <button type="button" className="btn" disabled={blank || busy} onClick={() => void add()}>
        Add
      </button>
    </div>
  );
}
