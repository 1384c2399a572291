// A versioned write that the service refuses with 409 was made against a case someone else has
// changed: the lists are read again and the service's sentence says so.
import { isApiError, type ApiError } from '../service/errors';

export const CONFLICT_TAIL = ' The case has been reloaded to show where it stands.';

/** Runs `write`; on a 409 runs `reload` first and rejects with the sentence that says so. */
export async function reloadOnConflict<T>(write: () => Promise<T>, reload: () => Promise<unknown>): Promise<T> {
  try {
    return await write();
  } catch (error) {
    if (isApiError(error) && error.status === 409) {
      await reload();
      const replaced: ApiError = { ...error, message: `${error.message.trim()}${CONFLICT_TAIL}` };
      throw replaced;
    }
    throw error;
  }
}
