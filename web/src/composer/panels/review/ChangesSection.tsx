// "Tracked changes": a card for each change, with Accept and Reject for editors.
import type { Editor } from '@tiptap/core';
import { Pill } from '../../../shared/Pill';
import { resolveTrackedChanges, type ChangeResolution, type TrackedChange } from '../../editor/changeList';
import { scrollToBlock } from '../evidence/editorTick';
import { cutWithEllipsis } from './cut';
import { shortTime } from './time';

export function changeTitle(change: Pick<TrackedChange, 'kind' | 'text'>): string {
  return `${change.kind === 'insertion' ? 'Added' : 'Deleted'} “${cutWithEllipsis(change.text, 90)}”`;
}

function resolve(editor: Editor, changes: readonly TrackedChange[], how: ChangeResolution): void {
  if (editor.isDestroyed) return;
  editor.view.dispatch(resolveTrackedChanges(editor.state.tr, changes, how));
}

export function ChangesSection({ editor, changes, canEdit }: { editor: Editor; changes: readonly TrackedChange[]; canEdit: boolean }) {
  return (
    <section className="cp-section" aria-label="Tracked changes">
      <h3 className="cp-section-head">
        Tracked changes <span className="cp-count">{changes.length}</span>
      </h3>
      {canEdit && changes.length > 1 && (
        <div className="cp-actions">
          <button type="button" className="btn" onClick={() => resolve(editor, changes, 'accept')}>Accept All</button>
          <button type="button" className="btn" onClick={() => resolve(editor, changes, 'reject')}>Reject All</button>
        </div>
      )}
      {changes.length === 0 ? (
        <p className="cp-empty">None</p>
      ) : (
        changes.map((change, index) => (
          <div key={`${change.ranges[0]?.from ?? index}-${change.kind}`} className="cp-card cpr-change" data-change={change.kind}>
            <button type="button" className="cp-link cpr-change-text" onClick={() => scrollToBlock(editor, change.blockId)}>
              {changeTitle(change)}
            </button>
            <div className="cp-card-head">
              <span className="cp-detail">{change.author}</span>
              {change.at && <span className="cp-detail">{shortTime(change.at)}</span>}
              {change.origin === 'AI' && <Pill tone="violet">Quorvane · Needs review</Pill>}
            </div>
            {canEdit && (
              <div className="cp-actions">
                <button type="button" className="btn" onClick={() => resolve(editor, [change], 'accept')}>Accept</button>
                <button type="button" className="btn" onClick={() => resolve(editor, [change], 'reject')}>Reject</button>
              </div>
            )}
          </div>
        ))
      )}
    </section>
  );
}
