// What answers the five backend reads without a service. The page hands its sample data over
// as it loads, so the service layer carries none of its own and never imports it.
import type { EvidenceDetail, EvidenceRow, MatterDetail, MatterSummary, Me } from './contract';
import type { Page } from './paging';

/** Null for an item the sample does not hold. */
export interface SampleSource {
  me(): Me;
  matters(): MatterSummary[];
  matter(matterId: string): MatterDetail | null;
  evidence(matterId: string, q?: string): Page<EvidenceRow> | null;
  evidenceItem(matterId: string, evidenceId: string): EvidenceDetail | null;
}

let source: SampleSource | null = null;

/** Called once as the page loads, before anything reads. */
export function setSampleSource(sample: SampleSource): void {
  source = sample;
}

export function sampleSource(): SampleSource {
  if (!source) throw new Error('No sample data was handed to the service layer.');
  return source;
}
