// The case list, a case's detail and opening a case without the service. Cases opened in sample
// mode are kept in local storage, the one piece of sample state that all windows share.
import type { FirmList, MatterDetail, MatterSummary, PracticeArea } from '../../service/contract';
import { emitToPages } from '../../service/windows';
import { readSampleOpened, writeSampleOpened } from '../../service/localSettings';
import { pendingSuggestionCount } from './agents';
import { evidenceRows } from './evidence';
import {
  CLOSED_CAPABILITIES,
  FULL_CAPABILITIES,
  SAMPLE_MATTER_ID,
  builtInMatters,
  sampleFirm,
  sampleFirmRef,
} from './world';

export const MATTERS_CHANGED = 'matters-changed';

/** Entries of "qv.sample.opened" that are not case summaries at all are passed over. */
function openedMatters(): MatterSummary[] {
  return readSampleOpened<unknown>().filter(
    (entry): entry is MatterSummary =>
      typeof entry === 'object' && entry !== null && typeof (entry as { id?: unknown }).id === 'string',
  );
}

export function sampleMatters(): MatterSummary[] {
  return [...builtInMatters, ...openedMatters()];
}

const NO_BADGES: MatterDetail['badges'] = { evidence: 0, unresolved: 0, gaps: 0, affidavits: 0, review: 0, tasks: 0, deadlines: 0 };

/** Any id answers a case: an unknown one answers the sample case. */
export function sampleMatter(matterId: string): MatterDetail {
  const opened = openedMatters().find((matter) => matter.id === matterId);
  const builtIn = builtInMatters.find((matter) => matter.id === matterId);
  const summary = opened ?? builtIn ?? builtInMatters[0]!;
  const isSample = summary.id === SAMPLE_MATTER_ID;
  const closed = summary.closedAt != null;
  let badges = NO_BADGES;
  if (isSample) {
    badges = {
      evidence: evidenceRows().length,
      unresolved: 2,
      gaps: 9,
      affidavits: 1,
      review: pendingSuggestionCount(),
      tasks: 4,
      deadlines: 2,
    };
  } else if (!opened) {
    badges = { ...NO_BADGES, gaps: 1, tasks: 1 };
  }
  return {
    ...summary,
    description: isSample
      ? 'Harlow Foods sues its carrier for a cold-chain failure that spoiled a summer’s worth of frozen inventory.'
      : null,
    filedAt: isSample ? '2024-09-16T00:00:00.000Z' : null,
    judge: isSample ? 'Hon. [JUDGE]' : null,
    capabilities: [...(closed ? CLOSED_CAPABILITIES : FULL_CAPABILITIES)],
    standing: { firm: 'ok', readOnlyUntil: null, suspended: false, closed, moduleHeld: true },
    badges: { ...badges },
  };
}

export function sampleFirms(): FirmList {
  return { items: [{ ...sampleFirm }], total: 1 };
}

export type SampleCaseRequest =
  | { from: 'pleading'; name: string; plaintiffs: string; defendants: string; court?: string; caseNumber?: string }
  | {
      from: 'form';
      name: string;
      caption?: string | null;
      practiceArea?: PracticeArea;
      court?: string | null;
      caseNumber?: string | null;
    };

export function sampleCaseId(name: string, now: number = Date.now()): string {
  const slug = name
    .trim()
    .toLowerCase()
    .replace(/[^a-z0-9]+/g, '-')
    .replace(/^-+|-+$/g, '')
    .slice(0, 40);
  return `sample-${slug}-${now.toString(36)}`;
}

function trimmedOrNull(value: string | null | undefined): string | null {
  const text = (value ?? '').trim();
  return text === '' ? null : text;
}

/** Makes a case in sample mode, keeps it for every window and tells the others. */
export function openSampleCase(request: SampleCaseRequest): MatterSummary {
  const fromPleading = request.from === 'pleading';
  const caption = fromPleading
    ? `${request.plaintiffs} v. ${request.defendants}`
    : trimmedOrNull(request.caption) ?? request.name;
  const matter: MatterSummary = {
    id: sampleCaseId(request.name),
    name: request.name,
    caption,
    court: trimmedOrNull(request.court),
    caseNumber: trimmedOrNull(request.caseNumber),
    practiceArea: fromPleading ? 'LITIGATION' : (request.practiceArea ?? 'LITIGATION'),
    role: 'LEAD_ATTORNEY',
    closedAt: null,
    firm: sampleFirmRef(),
  };
  writeSampleOpened([...openedMatters().filter((entry) => entry.id !== matter.id), matter]);
  emitToPages(MATTERS_CHANGED).catch(() => {});
  return matter;
}
