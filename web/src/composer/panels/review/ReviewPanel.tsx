// Review: what stands between the draft and filing, the tracked changes and the comment threads.
import { useQuery } from '@tanstack/react-query';
import { useMemo, useState } from 'react';
import { sameRecords, steadyValue } from '../../../shared/steady';
import { changeList } from '../../editor/changeList';
import { useDocumentTick } from '../evidence/editorTick';
import { evidencePanelQueries } from '../evidence/data';
import type { PanelHost } from '../host';
import { ChangesSection } from './ChangesSection';
import { CommentsSection } from './CommentsSection';
import { commentQueries } from './data';
import { ReadySection } from './ReadySection';
import { ReadFailed, readOf } from '../../../shared/readFailed';
import { readinessIssues, readinessRows, type ReadinessIssue, type ReadinessRow } from './readiness';
import { typedCitations, type TypedCitation } from './typedCitations';

import '../evidence/panels.css';
import './review.css';

const NO_NOW = {};

const sameTyped = (a: readonly TypedCitation[], b: readonly TypedCitation[]) =>
  a.length === b.length &&
  a.every((entry, at) => {
    const other = b[at]!;
    return entry.group === other.group && entry.text === other.text && entry.blockIds.join('\u0000') === other.blockIds.join('\u0000');
  });

/** The readiness lists, each the same object as before while what it holds is. */
function steadyReadiness() {
  const issues = steadyValue<ReadinessIssue[]>(sameRecords);
  const rows = steadyValue<ReadinessRow[]>(sameRecords);
  const typed = steadyValue<TypedCitation[]>(sameTyped);
  return (found: { issues: ReadinessIssue[]; rows: ReadinessRow[]; typed: TypedCitation[] }) => ({
    issues: issues(found.issues),
    rows: rows(found.rows),
    typed: typed(found.typed),
  });
}

export function ReviewPanel({ host }: { host: PanelHost }) {
  const { ctx, documentId, editor, doc, meta, caseData, format } = host;
  const tick = useDocumentTick(editor);
  const comments = useQuery(commentQueries.comments(ctx.matterId, documentId));
  const exhibits = useQuery(evidencePanelQueries.exhibits(ctx.matterId, documentId));
  const openComments = (comments.data ?? []).filter((thread) => thread.resolvedAt === null).length;
  const evidenceNow = host.evidenceNow ?? NO_NOW;
  const exhibitItems = exhibits.data?.items;
  // Read again with each copy of the document, a block at a time (so after a key, the block it
  // changed); the section is drawn again only when what it lists changed.
  const [steady] = useState(steadyReadiness);
  const { issues, rows, typed } = useMemo(() => {
    const input = {
      template: meta.docType,
      title: meta.title,
      caseData,
      evidenceNow,
      exhibits: exhibitItems ?? [],
      openComments,
      format,
    };
    const found = readinessIssues(doc, input);
    return steady({ issues: found, rows: readinessRows(doc, found, input), typed: typedCitations(doc) });
  }, [doc, meta.docType, meta.title, caseData, evidenceNow, exhibitItems, openComments, format, steady]);
  // The cards follow the live editor, not the derived copy behind it, once typing pauses: the list
  // is read from the whole document.
  const changes = useMemo(() => changeList(editor.state.doc), [editor, tick]); // eslint-disable-line react-hooks/exhaustive-deps

  // Readiness counted without the comments or the exhibits would call the draft readier than it is.
  const read = readOf(comments, exhibits);

  return (
    <div className="cp-panel">
      {read.failed ? (
        <section className="cp-section" aria-label="Ready to file">
          <h3 className="cp-section-head">Ready to file</h3>
          <ReadFailed inline error={read.error} onRetry={read.retry} />
        </section>
      ) : (
        <ReadySection editor={editor} rows={rows} issues={issues} typed={typed} />
      )}
      <ChangesSection editor={editor} changes={changes} canEdit={host.canEdit} />
      <CommentsSection host={host} />
    </div>
  );
}
