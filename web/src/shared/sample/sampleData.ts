// The data the page answers from when there is no service (a plain browser, or the program
// before sign-in): the five reads of the service layer. Every read returns the sample's own
// objects; the service layer copies them before a view sees them.
import type { Page } from '../../service/paging';
import { sampleEvidenceItem, sampleEvidenceList } from './evidence';
import { sampleMatter, sampleMatters } from './matters';
import { sampleMe } from './world';

export interface SampleSource {
  me(): unknown;
  matters(): unknown[];
  matter(matterId: string): unknown;
  evidence(matterId: string, q?: string): Page<unknown> | null;
  evidenceItem(matterId: string, evidenceId: string): unknown;
}

export const sampleData: SampleSource = {
  me: () => sampleMe,
  matters: sampleMatters,
  matter: sampleMatter,
  evidence: sampleEvidenceList,
  evidenceItem: sampleEvidenceItem,
};
