// The claims writes as the user makes them: each announced with its label and, where it can be
// taken back, put on the undo list. Every one refreshes all claims queries of the case.
import type {
  ContradictionStatus,
  ElementStatus,
  FactStatus,
  IssueKind,
  KnowledgeBasis,
  LinkRelation,
  Severity,
  WorkStatus,
} from '../../service/contract';
import { cutText } from '../../service/contract/notation';
import { errorText, isApiError, type ApiError } from '../../service/errors';
import { ASSESSMENTS } from '../../service/contract/labels';
import { romanNumeral } from '../../shared/format/format';
import { showNotice } from '../../shared/notices';
import { performOnce, performUndoable } from '../../shared/undo';
import { undoableCreate, undoableUpdate } from '../../shared/undoable';
import {
  createFact,
  createIssue,
  deleteFact,
  deleteIssue,
  elementName,
  issueName,
  linkEvidence,
  linkWitness,
  patchContradiction,
  patchCount,
  patchElement,
  patchFact,
  patchIssue,
  refreshClaims,
  unlinkEvidence,
  unlinkWitness,
  type ContradictionView,
} from './data';

const refreshOf = (matterId: string) => ({ area: 'claims', matterId });

// ——— Counts, elements, gaps ———

export interface CountFields {
  title: string;
  claimText: string;
  theory: string | null;
  notes: string | null;
}

/** A blank theory or note is sent as null, so clearing one is saved. */
export function editCount(matterId: string, number: number, before: CountFields, after: CountFields): Promise<boolean> {
  const trimmed: CountFields = {
    title: after.title.trim(),
    claimText: after.claimText.trim(),
    theory: after.theory?.trim() || null,
    notes: after.notes?.trim() || null,
  };
  return undoableUpdate<CountFields>({
    label: `Updated Count ${number}`,
    before,
    after: trimmed,
    save: (changes) => patchCount(matterId, number, changes),
    refresh: refreshOf(matterId),
  });
}

export interface ElementRef {
  id: string;
  countNumber: number;
  ordinal: number;
  status: ElementStatus;
  attorneyAssessment: string | null;
}

export function assessLabel(element: Pick<ElementRef, 'countNumber' | 'ordinal'>, inline: ElementStatus | null): string {
  const name = elementName(element.countNumber, element.ordinal);
  return inline ? `Set ${name} to ${ASSESSMENTS[inline].label.toLowerCase()}` : `Assessed element ${name}`;
}

/** The form's assessment: status and text (blank text is sent as null). */
export function assessElement(
  matterId: string,
  element: ElementRef,
  after: { status: ElementStatus; attorneyAssessment: string | null },
): Promise<boolean> {
  return undoableUpdate({
    label: assessLabel(element, null),
    before: { status: element.status, attorneyAssessment: element.attorneyAssessment },
    after: { status: after.status, attorneyAssessment: after.attorneyAssessment?.trim() || null },
    save: (changes) => patchElement(matterId, element.id, changes),
    refresh: refreshOf(matterId),
  });
}

/** The inspector's choice of status, saved at once. */
export function setElementStatus(matterId: string, element: ElementRef, status: ElementStatus): Promise<boolean> {
  return undoableUpdate({
    label: assessLabel(element, status),
    before: { status: element.status },
    after: { status },
    save: (changes) => patchElement(matterId, element.id, changes),
    refresh: refreshOf(matterId),
  });
}

/**
 * Writes one item after another; when one fails part-way the list is read again anyway, so it
 * shows what was saved before the failure.
 */
async function each<T>(matterId: string, items: readonly T[], write: (item: T) => Promise<unknown>): Promise<void> {
  try {
    for (const item of items) await write(item);
  } catch (error) {
    await refreshClaims(matterId);
    throw error;
  }
}

// ——— Facts ———

export interface FactDraft {
  statement: string;
  occurredAt: string;
  status: FactStatus;
  attorneyNotes: string;
  elementId?: string | null;
}

/**
 * Posts the fact first; only a fact the service made goes on the undo list. Answers the new
 * fact's id, or null when the post failed.
 */
export async function addFact(matterId: string, draft: FactDraft): Promise<string | null> {
  const body = {
    statement: draft.statement.trim(),
    status: draft.status,
    occurredAt: draft.occurredAt || null,
    attorneyNotes: draft.attorneyNotes.trim() || null,
    elementId: draft.elementId || null,
  };
  let made;
  try {
    made = await createFact(matterId, body);
  } catch (error) {
    showNotice(errorText(error), { tone: 'error' });
    return null;
  }
  await undoableCreate({
    label: `Added Fact ${made.number}`,
    createdId: made.id,
    create: async () => (await createFact(matterId, body)).id,
    remove: (id) => deleteFact(matterId, id),
    refresh: refreshOf(matterId),
  });
  return made.id;
}

export function factConflictText(number: number): string {
  return `Someone else changed Fact ${number} while you had it open. Their version is now on screen; make your change again if it is still needed.`;
}

/** A 409 reads the claims again and says so in the fact's own words. */
async function withConflict<T>(matterId: string, sentence: string, write: () => Promise<T>): Promise<T> {
  try {
    return await write();
  } catch (error) {
    if (isApiError(error) && error.status === 409) {
      await refreshClaims(matterId);
      const replaced: ApiError = { ...error, message: sentence };
      throw replaced;
    }
    throw error;
  }
}

export interface StoredFactFields {
  id: string;
  number: number;
  version?: string;
  statement: string;
  occurredAt: string | null;
  status: FactStatus;
  attorneyNotes: string | null;
}

export function editFact(matterId: string, fact: StoredFactFields, draft: FactDraft): Promise<boolean> {
  // The stored date is compared as a day, so an unchanged date is not sent at all.
  const before = {
    version: fact.version,
    statement: fact.statement,
    occurredAt: fact.occurredAt ? fact.occurredAt.slice(0, 10) : null,
    status: fact.status,
    attorneyNotes: fact.attorneyNotes,
  };
  return undoableUpdate({
    label: `Updated Fact ${fact.number}`,
    before,
    after: {
      statement: draft.statement.trim(),
      occurredAt: draft.occurredAt || null,
      status: draft.status,
      attorneyNotes: draft.attorneyNotes.trim() || null,
    },
    save: (changes, ifVersion) =>
      withConflict(matterId, factConflictText(fact.number), () =>
        patchFact(matterId, fact.id, { ...(changes as object), ...(ifVersion ? { ifVersion } : {}) }),
      ),
    refresh: refreshOf(matterId),
  });
}

export function removeFact(matterId: string, fact: { id: string; number: number }): Promise<boolean> {
  return performOnce(`Deleted Fact ${fact.number}`, () => deleteFact(matterId, fact.id), () => refreshClaims(matterId));
}

/** A relation already held by that document (or person) cannot be linked again. */
export function canLink(links: ReadonlyArray<{ id: string; relation: LinkRelation }>, id: string, relation: LinkRelation): boolean {
  return !links.some((link) => link.id === id && link.relation === relation);
}

export interface FactRef {
  id: string;
  number: number;
}

export function linkEvidenceToFact(
  matterId: string,
  fact: FactRef,
  evidence: { id: string; code: string },
  relation: LinkRelation,
  pinCite: string,
): Promise<boolean> {
  let linkId = '';
  const body = { evidenceId: evidence.id, relation, pinCite: pinCite.trim() || null };
  return performUndoable({
    label: `Linked ${evidence.code} to Fact ${fact.number}`,
    run: async () => {
      linkId = (await linkEvidence(matterId, fact.id, body)).linkId;
    },
    undo: () => unlinkEvidence(matterId, fact.id, linkId),
    refresh: () => refreshClaims(matterId),
  });
}

/** Undo links the document again; the link's new id is the one a redo removes. */
export function unlinkEvidenceFromFact(
  matterId: string,
  fact: FactRef,
  link: { linkId: string; evidenceId: string; code: string; relation: LinkRelation; pinCite: string | null },
): Promise<boolean> {
  let current = link.linkId;
  return performUndoable({
    label: `Unlinked ${link.code} from Fact ${fact.number}`,
    run: () => unlinkEvidence(matterId, fact.id, current),
    undo: async () => {
      const made = await linkEvidence(matterId, fact.id, { evidenceId: link.evidenceId, relation: link.relation, pinCite: link.pinCite });
      current = made.linkId;
    },
    refresh: () => refreshClaims(matterId),
  });
}

export function linkWitnessToFact(
  matterId: string,
  fact: FactRef,
  person: { id: string; name: string },
  relation: LinkRelation,
  basis: KnowledgeBasis,
): Promise<boolean> {
  let linkId = '';
  return performUndoable({
    label: `Linked ${person.name} to Fact ${fact.number}`,
    run: async () => {
      linkId = (await linkWitness(matterId, fact.id, { personId: person.id, relation, basis })).linkId;
    },
    undo: () => unlinkWitness(matterId, fact.id, linkId),
    refresh: () => refreshClaims(matterId),
  });
}

export function unlinkWitnessFromFact(
  matterId: string,
  fact: FactRef,
  link: { linkId: string; id: string; name: string; relation: LinkRelation; basis: KnowledgeBasis },
): Promise<boolean> {
  let current = link.linkId;
  return performUndoable({
    label: `Unlinked ${link.name} from Fact ${fact.number}`,
    run: () => unlinkWitness(matterId, fact.id, current),
    undo: async () => {
      const made = await linkWitness(matterId, fact.id, { personId: link.id, relation: link.relation, basis: link.basis });
      current = made.linkId;
    },
    refresh: () => refreshClaims(matterId),
  });
}

// ——— Issues ———

export const ISSUE_TITLE_MAX = 300;

export interface IssueDraft {
  title: string;
  kind: IssueKind;
  severity: Severity;
  note: string;
}

/** Posts the issue first (its label needs the code the service gives); answers its id. */
export async function raiseIssue(matterId: string, draft: IssueDraft): Promise<string | null> {
  const body = {
    title: cutText(draft.title.trim(), ISSUE_TITLE_MAX),
    note: draft.note.trim(),
    kind: draft.kind,
    severity: draft.severity,
  };
  let made;
  try {
    made = await createIssue(matterId, body);
  } catch (error) {
    showNotice(errorText(error), { tone: 'error' });
    return null;
  }
  await undoableCreate({
    label: `Raised ${issueName(made)}`,
    createdId: made.id,
    create: async () => (await createIssue(matterId, body)).id,
    remove: (id) => deleteIssue(matterId, id),
    refresh: refreshOf(matterId),
  });
  return made.id;
}

const ISSUE_VERBS: Partial<Record<WorkStatus, string>> = { OPEN: 'Reopened', WONT_FIX: 'Closed', IN_PROGRESS: 'Started' };

export function issueStatusLabel(issues: ReadonlyArray<{ code: string | null; title: string }>, status: WorkStatus): string {
  const verb = ISSUE_VERBS[status] ?? 'Resolved';
  return issues.length === 1 ? `${verb} ${issueName(issues[0]!)}` : `${verb} ${issues.length} issues`;
}

export interface IssueRef {
  id: string;
  code: string | null;
  title: string;
  status: WorkStatus;
  /** The former resolution, where the caller knows it; undo sends it back only then. */
  resolution?: string | null;
}

export function setIssueStatus(
  matterId: string,
  issues: readonly IssueRef[],
  status: WorkStatus,
  resolution: string | null,
): Promise<boolean> {
  if (issues.length === 0) return Promise.resolve(true);
  const text = resolution?.trim() || null;
  return performUndoable({
    label: issueStatusLabel(issues, status),
    run: () => each(matterId, issues, (issue) => patchIssue(matterId, issue.id, { status, resolution: text })),
    undo: () =>
      each(matterId, issues, (issue) =>
        patchIssue(matterId, issue.id, {
          status: issue.status,
          ...(issue.resolution !== undefined ? { resolution: issue.resolution } : {}),
        }),
      ),
    refresh: () => refreshClaims(matterId),
  });
}

// ——— Contradictions ———

const DECIDE_VERBS: Record<ContradictionStatus, string> = {
  OPEN: 'Reopened',
  EXPLAINED: 'Marked explained',
  CONFIRMED: 'Confirmed',
  DISMISSED: 'Dismissed',
};

export const NOTE_REQUIRED = 'Add a note to record the decision.';

/** A note is needed unless the contradiction is being reopened. */
export function canDecide(status: ContradictionStatus, note: string | null | undefined): boolean {
  return status === 'OPEN' || (note ?? '').trim() !== '';
}

export function decideContradiction(
  matterId: string,
  contradiction: Pick<ContradictionView, 'id' | 'code' | 'status'> & { attorneyNote: string | null },
  status: ContradictionStatus,
  note: string | null,
): Promise<boolean> {
  if (!canDecide(status, note)) {
    showNotice(NOTE_REQUIRED, { tone: 'error' });
    return Promise.resolve(false);
  }
  const attorneyNote = status === 'OPEN' ? null : note!.trim();
  return performUndoable({
    label: `${DECIDE_VERBS[status]} ${contradiction.code}`,
    run: () => patchContradiction(matterId, contradiction.id, { status, attorneyNote }),
    undo: () => patchContradiction(matterId, contradiction.id, { status: contradiction.status, attorneyNote: contradiction.attorneyNote }),
    refresh: () => refreshClaims(matterId),
  });
}

export { romanNumeral };
