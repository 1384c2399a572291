// Ids reach service paths from the address, the service and the case folder. Each id becomes
// exactly one path segment: encoded so that "/" "?" "#" stay inside it, and "." or ".." (which
// would step to another resource once the path is resolved) refused outright.
import type { ApiError } from './errors';

export const API_PREFIX = '/api/v1/';

export function badIdError(): ApiError {
  return { status: 0, code: 'bad_path', message: 'That item can’t be found at this address.' };
}

/** `id` as one encoded path segment; throws the bad-path record for "", "." and "..". */
export function pathSegment(id: string): string {
  if (id === '' || id === '.' || id === '..') throw badIdError();
  return encodeURIComponent(id);
}

/** The Desktop-API path of a matter; `suffix` brings its own leading "/" and any query. */
export function matterPath(matterId: string, suffix = ''): string {
  return `${API_PREFIX}matters/${pathSegment(matterId)}${suffix}`;
}
