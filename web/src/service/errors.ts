// The native side rejects with its error record or, for window commands, a plain text. The page
// shows the user exactly one line for any of them.

export interface ApiError {
  status: number;
  code: string;
  message: string;
  duplicateOf?: unknown;
}

export const DEFAULT_FALLBACK = 'That didn’t save.';

/** Any non-null object carrying both `code` and `message`, whatever their values. */
export function isApiError(value: unknown): value is ApiError {
  return typeof value === 'object' && value !== null && 'code' in value && 'message' in value;
}

export function notFoundError(): ApiError {
  return { status: 404, code: 'not_found', message: 'Not found.' };
}

function isBlank(text: string): boolean {
  return text.trim() === '';
}

/**
 * One line of text for any rejection. A record's own message is shown as it is; a plain text is
 * put after the fallback; anything else, a blank message included, shows the fallback alone, so
 * the line is never empty.
 */
export function errorText(reason: unknown, fallback: string = DEFAULT_FALLBACK): string {
  const lead = isBlank(fallback) ? DEFAULT_FALLBACK : fallback;
  if (typeof reason === 'object' && reason !== null && 'message' in reason) {
    const { message } = reason as { message: unknown };
    return typeof message === 'string' && !isBlank(message) ? message : lead;
  }
  if (typeof reason === 'string' && !isBlank(reason)) return `${lead} ${reason.trim()}`;
  return lead;
}
