// The data the page answers from when there is no service (a plain browser, or the program
// before sign-in). Every read returns the sample's own objects; the service layer copies them.
// Until the sample cases are loaded it holds none: lists are empty and every lookup misses.
import type { Page } from '../../service/paging';

export interface SampleSource {
  me(): unknown;
  matters(): unknown[];
  matter(matterId: string): unknown;
  evidence(matterId: string, q?: string): Page<unknown> | null;
  evidenceItem(matterId: string, evidenceId: string): unknown;
}

export const sampleData: SampleSource = {
  me: () => null,
  matters: () => [],
  matter: () => null,
  evidence: () => null,
  evidenceItem: () => null,
};
