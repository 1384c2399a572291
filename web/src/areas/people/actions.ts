// The people writes as the user makes them: each announced with its label and, where it can be
// taken back, put on the undo list. Every one refreshes all people queries of the case.
import { SourceType, type PartyKind, type QuestionCategory, type Stance, type TestimonyStatus } from '../../service/contract';
import { isApiError, type ApiError } from '../../service/errors';
import { performOnce, performUndoable } from '../../shared/undo';
import { undoableCreate, undoableUpdate, type Stored } from '../../shared/undoable';
import {
  addExpected,
  addQuestion,
  clientId,
  createPerson,
  createWitness,
  deletePerson,
  deleteWitness,
  designateWitness,
  designationBody,
  isLive,
  mergePerson,
  moveQuestion,
  nextOrdinal,
  patchPerson,
  patchWitness,
  planMove,
  refreshPeople,
  removeExpected,
  removeQuestion,
  resolvePerson,
  reviewAffidavit,
  saveSections,
  setExpectedStatus,
  type Category,
  type Designation,
  type ExpectedView,
  type Identity,
  type PersonDetailView,
  type QuestionView,
  type Section,
  type WitnessDetailView,
} from './data';

const refreshOf = (matterId: string) => () => refreshPeople(matterId);

export function changedText(name: string): string {
  return `Someone else changed ${name} while you had it open. Their version is now on screen; make your change again if it is still needed.`;
}

/** A 409 reads the people again and says so in the record's own words. */
async function withConflict<T>(matterId: string, sentence: string, write: () => Promise<T>): Promise<T> {
  try {
    return await write();
  } catch (error) {
    if (isApiError(error) && error.status === 409) {
      await refreshPeople(matterId);
      const replaced: ApiError = { ...error, message: sentence };
      throw replaced;
    }
    throw error;
  }
}

const blank = (value: string | null | undefined): string | null => value?.trim() || null;

// ——— Witnesses ———

export interface WitnessFields {
  fullName: string;
  role: string;
  organization: string;
  stance: Stance;
}

/** Answers the new witness's id (the service's, else the one made here), or null when it failed. */
export async function addWitness(matterId: string, fields: WitnessFields): Promise<string | null> {
  const name = fields.fullName.trim();
  let made: string | null = null;
  const done = await undoableCreate<string>({
    label: `Added ${name}`,
    create: async () => {
      const id = clientId('w-');
      const answer = await createWitness(matterId, { id, fullName: name, role: blank(fields.role), organization: blank(fields.organization), stance: fields.stance });
      made = answer?.id ?? id;
      return made;
    },
    remove: (id) => deleteWitness(matterId, id),
    refresh: refreshOf(matterId),
  });
  return done ? made : null;
}

export type ProfileFields = Pick<WitnessDetailView, 'fullName' | 'role' | 'organization' | 'relationship' | 'address' | 'email' | 'phone' | 'contactSource'>;

/** Only changed fields go; a cleared one goes as null so that it is cleared. */
export function editWitness(matterId: string, witness: WitnessDetailView, after: ProfileFields): Promise<boolean> {
  const trimmed: ProfileFields = {
    fullName: after.fullName.trim(),
    role: blank(after.role),
    organization: blank(after.organization),
    relationship: blank(after.relationship),
    address: blank(after.address),
    email: blank(after.email),
    phone: blank(after.phone),
    contactSource: blank(after.contactSource),
  };
  return undoableUpdate<ProfileFields>({
    label: `Updated ${trimmed.fullName}`,
    before: witness as Stored<ProfileFields> & { version: string | null },
    after: trimmed,
    save: (changes, ifVersion) =>
      withConflict(matterId, changedText(witness.fullName), () =>
        patchWitness(matterId, witness.id, { ...(changes as object), ...(ifVersion ? { ifVersion } : {}) }),
      ),
    refresh: refreshOf(matterId),
  });
}

export function designate(matterId: string, witness: WitnessDetailView, next: Designation): Promise<boolean> {
  const live = isLive();
  const former: Designation = {
    stance: witness.stance,
    disclosureStatus: witness.disclosureStatus,
    designations: [...witness.designations],
    attorneyApproved: witness.attorneyApproved,
  };
  return performUndoable({
    label: `Changed designation of ${witness.fullName}`,
    run: () => designateWitness(matterId, witness.id, designationBody(next, live)),
    undo: () => designateWitness(matterId, witness.id, designationBody(former, live)),
    refresh: refreshOf(matterId),
  });
}

/** Headings trimmed ("Untitled" when blank), points trimmed and blank ones dropped. */
export function cleanSections(sections: readonly Section[]): Section[] {
  return sections.map((section) => ({
    id: section.id,
    heading: section.heading.trim() || 'Untitled',
    items: section.items.map((item) => item.trim()).filter((item) => item !== ''),
  }));
}

export function saveWitnessSections(matterId: string, witness: WitnessDetailView, part: 'outline' | 'interviewNotes', sections: readonly Section[]): Promise<boolean> {
  const former = witness[part].map((section) => ({ ...section, items: [...section.items] }));
  const next = cleanSections(sections);
  return performUndoable({
    label: part === 'outline' ? `Updated outline for ${witness.fullName}` : `Updated interview notes for ${witness.fullName}`,
    run: () => saveSections(matterId, witness.id, part, next),
    undo: () => saveSections(matterId, witness.id, part, former),
    refresh: refreshOf(matterId),
  });
}

export interface QuestionFields {
  category: QuestionCategory;
  question: string;
  rationale: string;
  leading: boolean;
}

export function addWitnessQuestion(matterId: string, witness: WitnessDetailView, fields: QuestionFields): Promise<boolean> {
  const ordinal = nextOrdinal(witness.questions);
  return undoableCreate<string>({
    label: `Added a question for ${witness.fullName}`,
    create: async () => {
      const id = clientId('q-');
      const answer = await addQuestion(matterId, witness.id, {
        id,
        category: fields.category,
        question: fields.question.trim(),
        rationale: blank(fields.rationale),
        leading: fields.category === 'CROSS_EXAMINATION' && fields.leading,
        ordinal,
      });
      return answer?.id ?? id;
    },
    remove: (id) => removeQuestion(matterId, witness.id, id),
    refresh: refreshOf(matterId),
  });
}

/** An answered question goes for good; any other comes back with its text, form and place. */
export function removeWitnessQuestion(matterId: string, witness: WitnessDetailView, question: QuestionView): Promise<boolean> {
  const label = `Removed a question for ${witness.fullName}`;
  if (question.answer) return performOnce(label, () => removeQuestion(matterId, witness.id, question.id), refreshOf(matterId));
  let id = question.id;
  return performUndoable({
    label,
    run: () => removeQuestion(matterId, witness.id, id),
    undo: async () => {
      const answer = await addQuestion(matterId, witness.id, {
        id,
        category: question.category,
        question: question.question,
        rationale: question.rationale,
        leading: question.leading === true,
        ordinal: question.position ?? question.ordinal,
      });
      id = answer?.id ?? id;
    },
    refresh: refreshOf(matterId),
  });
}

/**
 * Moves a question past its neighbour: two PATCHes. When the second fails the list is read
 * again so that it shows the order as stored.
 */
export function moveWitnessQuestion(matterId: string, witness: WitnessDetailView, questionId: string, direction: -1 | 1): Promise<boolean> {
  const plan = planMove(witness.questions, questionId, direction, isLive());
  if (!plan) return Promise.resolve(false);
  const pair = async (mine: number, theirs: number) => {
    await moveQuestion(matterId, witness.id, plan.id, mine);
    try {
      await moveQuestion(matterId, witness.id, plan.neighbourId, theirs);
    } catch (error) {
      await refreshPeople(matterId);
      throw error;
    }
  };
  return performUndoable({
    label: direction < 0 ? 'Moved question up' : 'Moved question down',
    run: () => pair(plan.ordinal, plan.neighbourOrdinal),
    undo: () => pair(plan.formerOrdinal, plan.formerNeighbourOrdinal),
    refresh: refreshOf(matterId),
  });
}

export interface ExpectedFields {
  subject: string;
  summary: string;
  source: string;
}

export function addWitnessExpected(matterId: string, witness: WitnessDetailView, fields: ExpectedFields): Promise<boolean> {
  const subject = fields.subject.trim();
  return undoableCreate<string>({
    label: `Added expected testimony for ${witness.fullName}`,
    create: async () => {
      const id = clientId('x-');
      const answer = await addExpected(matterId, witness.id, { id, subject, summary: fields.summary.trim(), source: fields.source.trim() });
      return answer?.id ?? id;
    },
    remove: (id) => removeExpected(matterId, witness.id, id),
    refresh: refreshOf(matterId),
  });
}

/** A source type the record holds is sent back only when it is one the service takes. */
function sourceTypeOf(value: string | null): { sourceType?: SourceType } {
  const parsed = SourceType.safeParse(value);
  return parsed.success ? { sourceType: parsed.data } : {};
}

export function removeWitnessExpected(matterId: string, witness: WitnessDetailView, item: ExpectedView): Promise<boolean> {
  return performUndoable({
    label: `Removed expected testimony “${item.subject}”`,
    run: () => removeExpected(matterId, witness.id, item.id),
    undo: () =>
      addExpected(matterId, witness.id, {
        id: item.id,
        subject: item.subject,
        summary: item.summary,
        source: item.basis ?? item.source,
        status: item.status,
        ...sourceTypeOf(item.sourceType),
        ...(item.knowledgeType ? { knowledgeType: item.knowledgeType } : {}),
      }),
    refresh: refreshOf(matterId),
  });
}

export function expectedStatusLabel(status: TestimonyStatus, subject: string): string {
  if (status === 'ATTORNEY_APPROVED') return `Approved “${subject}”`;
  if (status === 'WITNESS_CONFIRMED') return `Recorded witness confirmation of “${subject}”`;
  return `Withdrew approval of “${subject}”`;
}

export function changeExpectedStatus(matterId: string, witness: WitnessDetailView, item: ExpectedView, status: TestimonyStatus): Promise<boolean> {
  const former = item.status;
  const live = isLive();
  return performUndoable({
    label: expectedStatusLabel(status, item.subject),
    run: () => setExpectedStatus(matterId, witness.id, item.id, status),
    undo: async () => {
      // The service moves an approval only forward one step at a time.
      if (live && former === 'ATTORNEY_APPROVED' && status !== 'ATTORNEY_APPROVED') {
        await setExpectedStatus(matterId, witness.id, item.id, 'WITNESS_CONFIRMED');
        await setExpectedStatus(matterId, witness.id, item.id, 'ATTORNEY_APPROVED');
        return;
      }
      await setExpectedStatus(matterId, witness.id, item.id, former);
    },
    refresh: refreshOf(matterId),
  });
}

// ——— People ———

export interface PersonFields {
  fullName: string;
  kind: PartyKind;
  category: Category;
  role: string;
  organization: string;
  email: string;
  phone: string;
}

export async function addPerson(matterId: string, fields: PersonFields): Promise<string | null> {
  const name = fields.fullName.trim();
  let made: string | null = null;
  const done = await undoableCreate<string>({
    label: `Added ${name}`,
    create: async () => {
      const id = clientId('p-');
      const answer = await createPerson(matterId, {
        id, fullName: name, kind: fields.kind, category: fields.category,
        role: blank(fields.role), organization: blank(fields.organization), email: blank(fields.email), phone: blank(fields.phone),
      });
      made = answer?.id ?? id;
      return made;
    },
    remove: (id) => deletePerson(matterId, id),
    refresh: refreshOf(matterId),
  });
  return done ? made : null;
}

export interface PersonEditFields {
  fullName: string;
  kind: PartyKind;
  category: Category | null;
  role: string | null;
  organization: string | null;
  aliases: string[];
  email: string | null;
  phone: string | null;
  address: string | null;
  notes: string | null;
}

const SAMPLE_ONLY = ['kind', 'category', 'identity', 'possibleDuplicateOf'] as const;

/** The fields a person edit sends: on the live service never kind, category or identity. */
export function personEditFields(after: PersonEditFields, live: boolean): Partial<PersonEditFields> {
  const trimmed: Partial<PersonEditFields> = {
    fullName: after.fullName.trim(),
    kind: after.kind,
    category: after.category,
    role: blank(after.role),
    organization: blank(after.organization),
    aliases: after.aliases.map((alias) => alias.trim()).filter(Boolean),
    email: blank(after.email),
    phone: blank(after.phone),
    address: blank(after.address),
    notes: blank(after.notes),
  };
  if (live) for (const key of SAMPLE_ONLY) delete (trimmed as Record<string, unknown>)[key];
  return trimmed;
}

export function splitAliases(text: string): string[] {
  return text.split(',').map((alias) => alias.trim()).filter(Boolean);
}

export function editPerson(matterId: string, person: PersonDetailView, after: PersonEditFields): Promise<boolean> {
  const fields = personEditFields(after, isLive());
  return undoableUpdate<Partial<PersonEditFields>>({
    label: `Updated ${fields.fullName}`,
    before: person,
    after: fields,
    save: (changes, ifVersion) =>
      withConflict(matterId, changedText(person.fullName), () =>
        patchPerson(matterId, person.id, { ...(changes as object), ...(ifVersion ? { ifVersion } : {}) }),
      ),
    refresh: refreshOf(matterId),
  });
}

/** The undo of a resolve passes the version the resolve answered. */
export function resolve(matterId: string, person: PersonDetailView, fullName: string, verificationSource: string): Promise<boolean> {
  const live = isLive();
  let kept: string | undefined;
  const former = {
    fullName: person.fullName,
    identity: person.identity as Identity | null,
    verificationSource: person.verificationSource,
    possibleDuplicateOf: person.possibleDuplicateOf,
  };
  return performUndoable({
    label: `Resolved ${person.fullName}`,
    run: async () => {
      const answer = await resolvePerson(matterId, person.id, { fullName: fullName.trim(), verificationSource: verificationSource.trim() });
      kept = answer?.version ?? kept;
    },
    undo: async () => {
      if (live) {
        const answer = await patchPerson(matterId, person.id, {
          fullName: former.fullName,
          identityVerified: former.identity === 'RESOLVED',
          verificationSource: former.verificationSource,
          ...(kept ? { ifVersion: kept } : {}),
        });
        kept = answer?.version ?? kept;
        return;
      }
      await patchPerson(matterId, person.id, former);
    },
    refresh: refreshOf(matterId),
  });
}

export function merge(matterId: string, person: PersonDetailView, into: { id: string; fullName: string }): Promise<boolean> {
  return performOnce(`Merged ${person.fullName} into ${into.fullName}`, () => mergePerson(matterId, person.id, into.id), refreshOf(matterId));
}

// ——— Statements ———

export function review(matterId: string, statement: { id: string; title: string }, decision: 'ACCEPT' | 'RETURN' | 'REVIEWING', note: string | null): Promise<boolean> {
  const label = decision === 'ACCEPT' ? `Accepted ${statement.title}` : decision === 'RETURN' ? `Returned ${statement.title}` : `Marked ${statement.title} under review`;
  return performOnce(label, () => reviewAffidavit(matterId, statement.id, decision, note), refreshOf(matterId));
}
