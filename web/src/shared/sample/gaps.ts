// The sample case's gaps in the proof: one table, shown by the claims (per count and element)
// and by the discovery gaps list, and changed by both.
import type { Gap } from '../../service/contract';
import { notFoundError } from './refusals';
import { defineSampleTable, sampleTable } from './registry';
import { findRow } from './tables';
import { isSampleCase } from './world';

/**
 * A gap as the sample keeps it: the contract's gap with what the discovery gaps list also shows,
 * the pleading paragraph it concerns, the evidence codes it names and who is on it.
 */
export type SampleGap = Gap & {
  paragraph?: { pleadingId: string; label: string } | null;
  evidence?: string[];
  assignee?: string | null;
};

declare module './registry' {
  interface SampleTables {
    gaps: SampleGap[];
  }
}

type Seed = Omit<Gap, 'description' | 'personId' | 'createdAt'> & { description?: string; personId?: string | null; day: string };

const SEEDS: readonly Seed[] = [
  { id: 'gap-1', kind: 'MISSING_EVIDENCE', title: 'No carrier temperature download for trailer 2291', suggestedAction: 'Request the reefer unit’s data logger export from Brightline.', severity: 'CRITICAL', status: 'OPEN', aiGenerated: true, countNumber: 1, elementId: 'el-1-3', factId: 'fact-9', day: '2024-10-02' },
  { id: 'gap-2', kind: 'MISSING_WITNESS_CONFIRMATION', title: 'Driver has not confirmed the 02:10 alarm', suggestedAction: 'Schedule an interview with Greg Novak.', severity: 'HIGH', status: 'OPEN', aiGenerated: false, countNumber: 1, elementId: 'el-1-3', factId: 'fact-8', personId: 'person-greg-novak', day: '2024-10-03' },
  { id: 'gap-3', kind: 'UNDOCUMENTED_DAMAGES', title: 'Lost customer contracts not yet valued', suggestedAction: 'Ask Lena Ortiz for the cancelled order book.', severity: 'HIGH', status: 'IN_PROGRESS', aiGenerated: false, countNumber: 1, elementId: 'el-1-4', factId: 'fact-14', day: '2024-10-04' },
  { id: 'gap-4', kind: 'UNSUPPORTED_ALLEGATION', title: 'Paragraph 41 (no inspection at pickup) has no proof', suggestedAction: 'Find the pickup checklist or dock camera footage.', severity: 'MEDIUM', status: 'OPEN', aiGenerated: true, countNumber: 2, elementId: 'el-2-2', factId: null, day: '2024-10-06' },
  { id: 'gap-5', kind: 'UNAUTHENTICATED_EVIDENCE', title: 'Voicemail from the night dispatcher not authenticated', suggestedAction: 'Confirm the caller with Tomás Reyes.', severity: 'MEDIUM', status: 'OPEN', aiGenerated: false, countNumber: 2, elementId: 'el-2-3', factId: 'fact-19', personId: 'person-tomas-reyes', day: '2024-10-07' },
  { id: 'gap-6', kind: 'MISSING_EVIDENCE', title: 'No maintenance record for the reefer unit', suggestedAction: 'Request trailer maintenance logs for 2024.', severity: 'HIGH', status: 'OPEN', aiGenerated: true, countNumber: 2, elementId: 'el-2-2', factId: 'fact-18', day: '2024-10-08' },
  { id: 'gap-7', kind: 'MISSING_REFERENCED_DOCUMENT', title: 'Bill of lading for the July 18 load is missing', suggestedAction: 'Ask Priya Anand for the signed copy.', severity: 'MEDIUM', status: 'RESOLVED', aiGenerated: false, countNumber: 3, elementId: 'el-3-1', factId: 'fact-22', day: '2024-10-09' },
  { id: 'gap-8', kind: 'CONTRADICTION', title: 'Delivery time differs between the log and the email', suggestedAction: null, severity: 'LOW', status: 'OPEN', aiGenerated: true, countNumber: 3, elementId: 'el-3-3', factId: 'fact-25', day: '2024-10-10' },
  { id: 'gap-9', kind: 'MISSING_CONTACT_INFORMATION', title: 'No current address for Greg Novak', suggestedAction: 'Run a locate search.', severity: 'LOW', status: 'WONT_FIX', aiGenerated: false, countNumber: null, elementId: null, factId: null, personId: 'person-greg-novak', day: '2024-10-11' },
];

// The complaint of the sample pleadings is "pl-complaint".
const EXTRAS: Readonly<Record<string, Pick<SampleGap, 'paragraph' | 'evidence' | 'assignee'>>> = {
  'gap-1': { evidence: ['HFI-0003', 'HFI-0004'], assignee: 'Dana Whitlock' },
  'gap-3': { evidence: ['HFI-0015'], assignee: 'Dana Whitlock' },
  'gap-4': { paragraph: { pleadingId: 'pl-complaint', label: 'Complaint ¶ 41' } },
  'gap-5': { evidence: ['HFI-0012'] },
  'gap-7': { evidence: ['HFI-0016'] },
  'gap-8': { evidence: ['BLG000122', 'HFI-0004'] },
};

export function buildSampleGaps(): SampleGap[] {
  return SEEDS.map(({ day, description, personId, ...gap }) => ({
    ...gap,
    description: description ?? gap.title,
    personId: personId ?? null,
    createdAt: `${day}T14:00:00.000Z`,
    paragraph: null,
    evidence: [],
    assignee: null,
    ...EXTRAS[gap.id],
  }));
}

defineSampleTable('gaps', buildSampleGaps);

/** A gap counts as open while it is open or being worked on. */
export function isOpenGap(gap: Pick<Gap, 'status'>): boolean {
  return gap.status === 'OPEN' || gap.status === 'IN_PROGRESS';
}

/** A gap's new status, set from whichever list shows it. */
export function sampleSetGapStatus(matterId: string, gapId: string, status: Gap['status']): SampleGap {
  if (!isSampleCase(matterId)) throw notFoundError();
  const gap = findRow(sampleTable('gaps'), gapId);
  gap.status = status;
  return { ...gap };
}
