// The three calls of reading in a pleading: the upload of a chosen file into the case, the read
// stream, and the apply of what the user picked. The new-case wizard uses the same ones.
import type { Picks } from '../../service/contract';
import { apiUpload, onUploadProgress } from '../../service/files';
import { matterPath, pathSegment } from '../../service/paths';
import { serviceWrite } from '../../service/request';
import { nextStreamId, openStream } from '../../service/stream';

export interface UploadedPleading {
  id: string;
  code: string;
}

export const NOT_NAMED = 'The pleading was saved but not named.';
export const COULD_NOT_START = 'The reading could not start.';

function textOf(value: unknown): string | null {
  return typeof value === 'string' && value !== '' ? value : null;
}

/**
 * Uploads the file into the case. A pleading the case already holds comes back as a duplicate,
 * and is then read under the existing item's id.
 */
export async function uploadPleading(
  matterId: string,
  file: string,
  onProgress: (sent: number, total: number) => void,
): Promise<UploadedPleading> {
  // The stream ids and these share one counter, so no two of the page's ids are alike.
  const id = nextStreamId('nc');
  // Attached before the command: the first events may arrive before its promise does.
  const stop = onUploadProgress((progress) => {
    if (progress?.id === id) onProgress(progress.sent, progress.total);
  });
  try {
    const answer = (await apiUpload({ id, matterId, file, fields: { custodian: null, source: null } })) as Record<
      string,
      unknown
    > | null;
    const evidenceId = textOf(answer?.duplicateOf) ?? textOf(answer?.id);
    if (evidenceId === null) throw { status: 0, code: 'bad_response', message: NOT_NAMED };
    return { id: evidenceId, code: textOf(answer?.code) ?? '' };
  } finally {
    stop();
  }
}

export type ReadMode = 'review' | 'apply';

function rejectionMessage(reason: unknown): string {
  if (typeof reason === 'object' && reason !== null && 'message' in reason) {
    const { message } = reason as { message: unknown };
    if (typeof message === 'string' && message.trim() !== '') return message;
  }
  return COULD_NOT_START;
}

/**
 * Streams the service's reading of an evidence item to `onEvent`. Returns once the stream is
 * over: at "end", at an "error", or when the command is refused. Whichever way it fails,
 * `onEvent` gets exactly one "error", carrying the service's message when it sent one.
 */
export async function readPleading(
  matterId: string,
  evidenceId: string,
  mode: ReadMode,
  onEvent: (event: string, data: unknown) => void,
): Promise<void> {
  const path = matterPath(matterId, `/evidence/${pathSegment(evidenceId)}/read`) + (mode === 'review' ? '?mode=review' : '');
  const ending = await openStream({ prefix: 'read', path, body: {}, onEvent });
  if (ending.how === 'error') onEvent('error', { error: ending.message });
  else if (ending.how === 'rejected') onEvent('error', { error: rejectionMessage(ending.reason) });
}

/** Adds the picked findings to the case. Without the service the sample answers at once. */
export function applyIngestion(matterId: string, ingestionId: string, picks: Picks): Promise<unknown> {
  return serviceWrite(
    'POST',
    matterPath(matterId, `/ingestions/${pathSegment(ingestionId)}/apply`),
    { picks },
    () => ({ ok: true }),
  );
}
