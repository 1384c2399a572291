// How sample functions say no: they throw the same record the native side rejects with, so a
// view cannot tell a sample refusal from the service's. `serviceWrite` turns a thrown record
// into a rejection at once, without the answer delay.
import { notFoundError, type ApiError } from '../../service/errors';

export { notFoundError };

export function refusal(status: number, code: string, message: string): ApiError {
  return { status, code, message };
}

export const conflict = (message: string) => refusal(409, 'conflict', message);
export const invalid = (message: string) => refusal(422, 'invalid', message);

/** Without the service a pleading's caption cannot be read. */
export const PLEADING_NEEDS_ACCOUNT = refusal(
  0,
  'sample',
  'Reading your own pleading needs a Quorvane account. Try the sample complaint.',
);
