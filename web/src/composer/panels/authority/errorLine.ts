import { errorText } from '../../../service/errors';

/** A failed read of the research, in one line. */
export function errorLine(error: unknown): string {
  return errorText(error, 'Couldn’t read the research.');
}
