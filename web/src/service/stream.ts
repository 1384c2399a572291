// Streamed answers over the native `api_stream` command. The command posts a body to a desktop
// API path and relays each event block of the answer to every page as a "stream" event tagged
// with an id the page chose; its own promise settles only when the stream is over. Several
// streams can run at once on the one event name, so each call listens before it invokes, keeps
// only its own id's events and stops listening however it ends.
//
// Use:
//   const ending = await openStream({
//     prefix: 'ask',
//     path: matterPath(matterId, '/assistant'),
//     body: request,
//     onEvent: (event, data) => { if (event === 'draft') showDraft(data); },
//   });
//   if (ending.how === 'answer') show(ending.data);
//   else if (ending.how === 'error') fail(ending.message || 'The assistant could not answer.');
//
// A refused stream may send one "error" event and no "end" (a failure answer), or no event at all
// (a bad path, no session, no network): the command's rejection settles the call then.
import { shell } from './shell';

/** The payload of the "stream" event. */
export interface StreamEvent {
  id: string;
  event: string;
  data: unknown;
}

export type StreamEnding =
  /** The "answer" event's data. */
  | { how: 'answer'; data: unknown }
  /** An "error" event; `message` is its `data.error`, empty when it has none. */
  | { how: 'error'; message: string }
  /** The stream closed ("end", or the command resolved) before an answer or an error. */
  | { how: 'end' }
  /** `api_stream` was rejected before any event settled the call. */
  | { how: 'rejected'; reason: unknown };

export interface StreamOptions {
  /** The id's first part: "ask" for the assistant, "read" for reading a pleading. */
  prefix: string;
  path: string;
  /** Any JSON value; null is sent as the text null. */
  body: unknown;
  /** Every event that does not settle the call ("status", "draft", "parsed", "part", …). */
  onEvent?: (event: string, data: unknown) => void;
}

let counter = 0;

/**
 * A stream id unique among the page's streams: "<prefix>-<time in ms>-<counter>". The counter is
 * the page's own, so ids of the same millisecond differ too.
 */
export function nextStreamId(prefix: string): string {
  counter += 1;
  return `${prefix}-${Date.now()}-${counter}`;
}

const SETTLING = new Set(['answer', 'error', 'end']);

function errorMessage(data: unknown): string {
  if (typeof data === 'object' && data !== null && 'error' in data) {
    const { error } = data as { error: unknown };
    if (typeof error === 'string') return error.trim();
  }
  return '';
}

/** Opens one stream and resolves with how it ended; it never rejects. */
export function openStream(options: StreamOptions): Promise<StreamEnding> {
  const id = nextStreamId(options.prefix);
  return new Promise<StreamEnding>((resolve) => {
    let settled = false;
    let stop: () => void = () => {};
    const settle = (ending: StreamEnding) => {
      if (settled) return;
      settled = true;
      stop();
      resolve(ending);
    };
    stop = shell.listen('stream', (payload) => {
      if (settled) return;
      const message = payload as Partial<StreamEvent> | null;
      if (typeof message !== 'object' || message === null || message.id !== id) return;
      const event = typeof message.event === 'string' ? message.event : 'message';
      if (!SETTLING.has(event)) {
        options.onEvent?.(event, message.data);
        return;
      }
      if (event === 'answer') settle({ how: 'answer', data: message.data });
      else if (event === 'error') settle({ how: 'error', message: errorMessage(message.data) });
      else settle({ how: 'end' });
    });
    // A listener that settled synchronously (an event delivered during `listen`) is gone already.
    if (settled) stop();
    shell.invoke('api_stream', { id, path: options.path, body: options.body ?? null }).then(
      () => settle({ how: 'end' }),
      (reason: unknown) => settle({ how: 'rejected', reason }),
    );
  });
}
