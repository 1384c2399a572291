// A gap's status is set from a count's and an element's gaps (claims) and from the gaps list
// (discovery) alike, and both show it: one write, with the conflict rule, that reads every list
// holding gaps again.
import { invalidateArea } from '../service/areaKeys';
import type { WorkStatus } from '../service/contract';
import { matterPath, pathSegment } from '../service/paths';
import { serviceWrite } from '../service/request';
import { reloadOnConflict } from './conflict';
import { sampleSetGapStatus } from './sample/gaps';
import { performUndoable } from './undo';

/** The areas whose lists show gaps. */
const GAP_AREAS = ['claims', 'discovery'] as const;

export interface GapStatusRow {
  id: string;
  title: string;
  status: WorkStatus;
}

const GAP_VERBS: Record<WorkStatus, string> = {
  OPEN: 'Reopened',
  IN_PROGRESS: 'Started',
  RESOLVED: 'Resolved',
  WONT_FIX: 'Closed',
};

export function gapStatusLabel(changed: ReadonlyArray<Pick<GapStatusRow, 'title'>>, status: WorkStatus): string {
  const verb = GAP_VERBS[status];
  return changed.length === 1 ? `${verb} “${changed[0]!.title}”` : `${verb} ${changed.length} gaps`;
}

function refreshGaps(matterId: string): Promise<void> {
  return Promise.all(GAP_AREAS.map((area) => invalidateArea(area, matterId))).then(() => undefined);
}

function patchStatus(matterId: string, gapId: string, status: WorkStatus): Promise<unknown> {
  return serviceWrite('PATCH', matterPath(matterId, `/gaps/${pathSegment(gapId)}`), { status }, () =>
    sampleSetGapStatus(matterId, gapId, status),
  );
}

/**
 * Writes one gap after another; when one fails part-way the lists are read again anyway, so they
 * show what was saved before the failure.
 */
function writeEach(matterId: string, gaps: ReadonlyArray<{ id: string; status: WorkStatus }>): Promise<void> {
  return reloadOnConflict(
    async () => {
      try {
        for (const gap of gaps) await patchStatus(matterId, gap.id, gap.status);
      } catch (error) {
        await refreshGaps(matterId);
        throw error;
      }
    },
    () => refreshGaps(matterId),
  );
}

/** Only the gaps whose status differs are sent, with none nothing is; undo gives each its former status. */
export function setGapStatus(matterId: string, gaps: readonly GapStatusRow[], status: WorkStatus): Promise<boolean> {
  const changed = gaps.filter((gap) => gap.status !== status);
  if (changed.length === 0) return Promise.resolve(true);
  return performUndoable({
    label: gapStatusLabel(changed, status),
    run: () => writeEach(matterId, changed.map((gap) => ({ id: gap.id, status }))),
    undo: () => writeEach(matterId, changed.map((gap) => ({ id: gap.id, status: gap.status }))),
    refresh: () => refreshGaps(matterId),
  });
}
