// The two values through which the case window and its views agree on reading in a pleading:
// whether this case may read one in (the window publishes it), and a request from a view to open
// the read-in sheet (the window takes it and clears it).
import { createStore } from '../valueStore';

export const readInAllowedStore = createStore<boolean>(false);

export type ReadInRequest = 'choose' | { evidenceId: string; title: string };

export const readInRequestStore = createStore<ReadInRequest | null>(null);

/** Asks the case window for the read-in sheet, with a document or to choose one there. */
export function requestReadIn(request: ReadInRequest): void {
  readInRequestStore.set(request);
}

/** Reading in needs a litigation case, "count.edit" and a case that is not read-only. */
export function readInAllowed(practiceArea: string | null | undefined, canEditCounts: boolean, readOnly: boolean): boolean {
  return practiceArea === 'LITIGATION' && canEditCounts && !readOnly;
}
