// "Comments": the open or resolved threads, the draft of a new one, replies, resolve and reopen.
// The open threads are handed to the editor, which highlights what they quote.
import { useQuery } from '@tanstack/react-query';
import type { Editor } from '@tiptap/core';
import { useEffect, useMemo, useState, type KeyboardEvent } from 'react';
import { errorText } from '../../../service/errors';
import { scrollToBlock } from '../evidence/editorTick';
import type { PanelHost } from '../host';
import { addCommentUndoable, setResolvedUndoable } from './actions';
import { commentTarget, type CommentTarget } from './capture';
import { cutWithEllipsis } from './cut';
import { commentQueries } from './data';
import { pressedThread } from './pressed';
import { shortTime } from './time';
import type { CommentThread } from './types';
import { ReadFailed, readOf } from '../../../shared/readFailed';

type Shown = 'open' | 'resolved';

const isSubmit = (event: KeyboardEvent) => event.key === 'Enter' && (event.ctrlKey || event.metaKey);

export function mayComment(host: PanelHost): boolean {
  return (host.ctx.can('composer.comment') || host.ctx.can('composer.review')) && !host.ctx.readOnly;
}

/** The focused thread first, the rest in the order the service gave. */
export function shownThreads(threads: readonly CommentThread[], shown: Shown, focused: string | null): CommentThread[] {
  const list = threads.filter((thread) => (thread.resolvedAt === null) === (shown === 'open'));
  const at = list.findIndex((thread) => thread.id === focused);
  return at <= 0 ? list : [list[at]!, ...list.slice(0, at), ...list.slice(at + 1)];
}

function useHighlights(editor: Editor, threads: readonly CommentThread[] | undefined, focused: string | null): void {
  useEffect(() => {
    if (!threads || editor.isDestroyed) return;
    const open = threads.filter((thread) => thread.resolvedAt === null);
    editor.commands.setCommentThreads(open.map((thread) => ({ id: thread.id, blockId: thread.blockId, quote: thread.quote, focused: thread.id === focused })));
  }, [editor, threads, focused]);
}

function Draft({ target, onAdd, onCancel }: { target: CommentTarget; onAdd: (body: string) => Promise<boolean>; onCancel: () => void }) {
  const [body, setBody] = useState('');
  const [sending, setSending] = useState(false);
  const ready = body.trim() !== '' && !sending;
  const add = async () => {
    if (!ready) return;
    setSending(true);
    const done = await onAdd(body);
    setSending(false);
    if (done) setBody('');
  };
  return (
    <div className="cp-card cpr-draft">
      <p className="cp-detail">{target.quote ? `“${cutWithEllipsis(target.quote, 90)}”` : 'Paragraph at the cursor'}</p>
      <textarea
        className="input cpr-text"
        aria-label="Comment"
        placeholder="Comment"
        autoFocus
        value={body}
        onChange={(event) => setBody(event.target.value)}
        onKeyDown={(event) => {
          if (isSubmit(event)) {
            event.preventDefault();
            void add();
          } else if (event.key === 'Escape') {
            event.preventDefault();
            event.stopPropagation();
            onCancel();
          }
        }}
      />
      <div className="cp-actions">
        <button type="button" className="btn primary" disabled={!ready} onClick={() => void add()}>Add Comment</button>
        <button type="button" className="btn" onClick={onCancel}>Cancel</button>
      </div>
    </div>
  );
}

interface ThreadProps {
  host: PanelHost;
  thread: CommentThread;
  focused: boolean;
  canComment: boolean;
  onFocus: () => void;
}

function Thread({ host, thread, focused, canComment, onFocus }: ThreadProps) {
  const { ctx, documentId, editor } = host;
  const [reply, setReply] = useState('');
  const [sending, setSending] = useState(false);
  const ready = reply.trim() !== '' && !sending;
  const send = async () => {
    if (!ready) return;
    setSending(true);
    const done = await addCommentUndoable(ctx.matterId, documentId, { body: reply, blockId: thread.blockId, quote: null, parentId: thread.id });
    setSending(false);
    if (done) setReply('');
  };
  const messages = [{ id: thread.id, body: thread.body, author: thread.author, createdAt: thread.createdAt }, ...thread.replies];
  return (
    <div className={focused ? 'cp-card cpr-thread is-focused' : 'cp-card cpr-thread'} data-thread={thread.id}>
      <button
        type="button"
        className="cp-link cpr-quote"
        onClick={() => {
          onFocus();
          scrollToBlock(editor, thread.blockId);
        }}
      >
        {thread.quote ? `“${cutWithEllipsis(thread.quote, 120)}”` : 'Paragraph'}
      </button>
      {messages.map((message) => (
        <div key={message.id} className="cpr-message">
          <div className="cp-card-head">
            <span className="cpr-author">{message.author.name}</span>
            <span className="cp-detail">{shortTime(message.createdAt)}</span>
          </div>
          <p className="cp-title cpr-body selectable">{message.body}</p>
        </div>
      ))}
      {thread.resolvedAt !== null && (
        <p className="cp-detail">{`Resolved by ${thread.resolvedBy || 'someone'} · ${shortTime(thread.resolvedAt)}`}</p>
      )}
      {canComment && (
        <>
          {thread.resolvedAt === null && (
            <div className="cp-row">
              <textarea
                className="input cpr-text cpr-reply"
                aria-label="Reply"
                placeholder="Reply"
                rows={1}
                value={reply}
                onChange={(event) => setReply(event.target.value)}
                onKeyDown={(event) => {
                  if (isSubmit(event)) {
                    event.preventDefault();
                    void send();
                  }
                }}
              />
            </div>
          )}
          <div className="cp-actions">
            {thread.resolvedAt === null && (
              <button type="button" className="btn" disabled={!ready} onClick={() => void send()}>Reply</button>
            )}
            <button type="button" className="btn" onClick={() => void setResolvedUndoable(ctx.matterId, documentId, thread.id, thread.resolvedAt === null)}>
              {thread.resolvedAt === null ? 'Resolve' : 'Reopen'}
            </button>
          </div>
        </>
      )}
    </div>
  );
}

export function CommentsSection({ host }: { host: PanelHost }) {
  const { ctx, documentId, editor } = host;
  const query = useQuery(commentQueries.comments(ctx.matterId, documentId));
  const [shown, setShown] = useState<Shown>('open');
  const [focused, setFocused] = useState<string | null>(null);
  const [draft, setDraft] = useState<CommentTarget | null>(null);
  const canComment = mayComment(host);
  const threads = query.data;
  const read = readOf(query);
  useHighlights(editor, threads, focused);

  const open = useMemo(() => (threads ?? []).filter((thread) => thread.resolvedAt === null).length, [threads]);

  // A pressed highlight or pin opens its thread, also when the press came before this was shown.
  useEffect(() => {
    const take = (id: string | null) => {
      if (id === null) return;
      pressedThread.set(null);
      setShown('open');
      setFocused(id);
    };
    take(pressedThread.get());
    return pressedThread.subscribe(take);
  }, []);

  const list = shownThreads(threads ?? [], shown, focused);
  return (
    <section className="cp-section" aria-label="Comments">
      <div className="cp-row cpr-comments-head">
        <h3 className="cp-section-head">
          Comments {threads !== undefined && <span className="cp-count">{open}</span>}
        </h3>
        <span className="cpr-spacer" />
        {canComment && (
          <button type="button" className="btn" onClick={() => setDraft(commentTarget(editor))}>Comment</button>
        )}
      </div>
      {draft && (
        <Draft
          target={draft}
          onCancel={() => setDraft(null)}
          onAdd={async (body) => {
            const done = await addCommentUndoable(ctx.matterId, documentId, { body, blockId: draft.blockId, quote: draft.quote, parentId: null }, (id) => {
              setShown('open');
              setFocused(id);
            });
            if (done) setDraft(null);
            return done;
          }}
        />
      )}
      <div className="cpr-tabs" role="radiogroup" aria-label="Show">
        {(['open', 'resolved'] as const).map((choice) => (
          <button key={choice} type="button" role="radio" aria-checked={shown === choice} className={shown === choice ? 'btn on' : 'btn'} onClick={() => setShown(choice)}>
            {choice === 'open' ? 'Open' : 'Resolved'}
          </button>
        ))}
      </div>
      {threads === undefined ? (
        read.failed ? (
          <ReadFailed inline error={read.error} message={errorText(read.error, 'Couldn’t load the comments.')} onRetry={read.retry} />
        ) : (
          <p className="cp-empty">Loading…</p>
        )
      ) : list.length === 0 ? (
        <p className="cp-empty">{shown === 'open' ? 'No open comments' : 'None resolved'}</p>
      ) : (
        list.map((thread) => (
          <Thread key={thread.id} host={host} thread={thread} focused={thread.id === focused} canComment={canComment} onFocus={() => setFocused(thread.id)} />
        ))
      )}
    </section>
  );
}
