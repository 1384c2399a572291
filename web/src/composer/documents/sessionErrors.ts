// How the document session reads a refusal, and the conflict it raises itself when the draft
// file no longer holds this page's text.
import { isApiError, type ApiError } from '../../service/errors';

export const CONFLICT_BANNER = 'Another copy of this document saved first. Your latest changes here weren’t saved.';

export const conflictError = (): ApiError => ({ status: 409, code: 'conflict', message: CONFLICT_BANNER });

export function statusOf(error: unknown): number | null {
  return isApiError(error) && typeof error.status === 'number' ? error.status : null;
}

export function messageOf(error: unknown): string | null {
  if (!isApiError(error)) return null;
  return typeof error.message === 'string' && error.message.trim() !== '' ? error.message : null;
}
