// The data the page answers from when there is no service (a plain browser, or the program
// before sign-in): the five reads of the service layer, handed to it as the page loads. Every
// read returns the sample's own objects; the service layer copies them before a view sees them.
import type { SampleSource } from '../../service/sampleSource';
import { sampleEvidenceItem, sampleEvidenceList } from './evidence';
import { sampleMatter, sampleMatters } from './matters';
import { sampleMe } from './world';

export const sampleData: SampleSource = {
  me: () => sampleMe,
  matters: sampleMatters,
  matter: sampleMatter,
  evidence: sampleEvidenceList,
  evidenceItem: sampleEvidenceItem,
};
