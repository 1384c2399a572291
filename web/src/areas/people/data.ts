// The people data layer: the reads of witnesses, people and statements, the service's answers
// mapped into the areas' records, and the writes. Every key begins with "people", so one refresh
// after any write reaches all of them.
import { queryOptions } from '@tanstack/react-query';

import { areaKeys, invalidateArea } from '../../service/areaKeys';
import { currentBackendKind } from '../../service/backendChoice';
import type {
  AffidavitDetail,
  AffidavitList,
  DesignationBody,
  ExpectedTestimonyBody,
  PeopleList,
  PersonDetail,
  TestimonyStatus,
  WitnessDetail,
  WitnessList,
} from '../../service/contract';
import { notFoundError } from '../../service/errors';
import { matterPath, pathSegment } from '../../service/paths';
import { requestApi, sampleRead, serviceWrite } from '../../service/request';
import { formatDate } from '../../shared/format/format';
import {
  mapPeople,
  mapPersonDetail,
  mapWitness,
  mapWitnessDetail,
  PARTY_PREFIX,
  partyDetail,
  type AffidavitDetailView,
  type AffidavitView,
  type ListOf,
  type PersonDetailView,
  type PersonView,
  type Section,
  type WitnessDetailView,
  type WitnessView,
} from './records';
import * as sample from './sample';

export * from './records';

export const PEOPLE = 'people';
export const peopleKeys = areaKeys(PEOPLE);

export const isLive = (): boolean => currentBackendKind() === 'live';

/** Whether a person keeps the kind and type the user picks: the sample's records do, the service sets them itself. */
export const peopleKeepKinds = (): boolean => !isLive();

/** Whether a question moves only past questions of its own category, as the service orders them. */
export const questionsMoveWithinCategory = (): boolean => isLive();

/** Whether a witness may take every stance: the sample keeps them all, the service takes three. */
export const witnessesOfferEveryStance = (): boolean => !isLive();

/** Every people query of the case is read again. */
export function refreshPeople(matterId: string): Promise<void> {
  return invalidateArea(PEOPLE, matterId);
}

function read<T, V>(path: string, map: (answer: T) => V | Promise<V>, fromSample: () => V | null): Promise<V> {
  if (isLive()) return requestApi<T>('GET', path).then(map);
  return sampleRead(fromSample);
}

const witnessesPath = (matterId: string, suffix = '') => matterPath(matterId, `/witnesses${suffix}`);
const witnessPath = (matterId: string, id: string, suffix = '') => witnessesPath(matterId, `/${pathSegment(id)}${suffix}`);
const peoplePath = (matterId: string, suffix = '') => matterPath(matterId, `/people${suffix}`);

/** A "party:" row has no record of its own on the service: it never reaches a path. */
function personPath(matterId: string, id: string, suffix = ''): string {
  if (id.startsWith(PARTY_PREFIX)) throw notFoundError();
  return peoplePath(matterId, `/${pathSegment(id)}${suffix}`);
}
const affidavitPath = (matterId: string, id: string, suffix = '') => matterPath(matterId, `/affidavits/${pathSegment(id)}${suffix}`);

// ——— Reads ———

export function witnessesQuery(matterId: string) {
  return queryOptions({
    queryKey: peopleKeys.key('witnesses', matterId),
    queryFn: (): Promise<ListOf<WitnessView>> =>
      read<WitnessList, ListOf<WitnessView>>(witnessesPath(matterId), (answer) => ({ items: answer.items.map(mapWitness), total: answer.total }), () => sample.sampleWitnesses(matterId)),
  });
}

export function witnessQuery(matterId: string, id: string) {
  return queryOptions({
    queryKey: peopleKeys.key('witness', matterId, id),
    queryFn: (): Promise<WitnessDetailView> =>
      read<WitnessDetail, WitnessDetailView>(witnessPath(matterId, id), (answer) => mapWitnessDetail(answer, formatDate), () => sample.sampleWitness(matterId, id)),
  });
}

/** The ids of the witness list; null when it cannot be read. */
async function liveWitnessIds(matterId: string): Promise<Set<string> | null> {
  try {
    const answer = await requestApi<WitnessList>('GET', witnessesPath(matterId));
    return new Set(answer.items.map((row) => row.id));
  } catch {
    return null;
  }
}

export async function readPeople(matterId: string): Promise<ListOf<PersonView>> {
  if (!isLive()) return sampleRead(() => sample.samplePeople(matterId));
  const [answer, ids] = await Promise.all([requestApi<PeopleList>('GET', peoplePath(matterId)), liveWitnessIds(matterId)]);
  return mapPeople(answer, ids);
}

export function peopleQuery(matterId: string) {
  return queryOptions({ queryKey: peopleKeys.key('people', matterId), queryFn: () => readPeople(matterId) });
}

export async function readPerson(matterId: string, id: string): Promise<PersonDetailView> {
  if (!isLive()) return sampleRead(() => sample.samplePerson(matterId, id));
  if (id.startsWith(PARTY_PREFIX)) {
    const all = await readPeople(matterId);
    const row = all.items.find((item) => item.id === id);
    if (!row) throw { ...notFoundError(), message: 'Not found.' };
    return partyDetail(row);
  }
  const [detail, list, ids] = await Promise.all([
    requestApi<PersonDetail>('GET', personPath(matterId, id)),
    requestApi<PeopleList>('GET', peoplePath(matterId)),
    liveWitnessIds(matterId),
  ]);
  return mapPersonDetail(detail, list.parties, ids);
}

export function personQuery(matterId: string, id: string) {
  return queryOptions({ queryKey: peopleKeys.key('person', matterId, id), queryFn: () => readPerson(matterId, id) });
}

export function affidavitsQuery(matterId: string) {
  return queryOptions({
    queryKey: peopleKeys.key('affidavits', matterId),
    queryFn: (): Promise<ListOf<AffidavitView>> =>
      read<AffidavitList, ListOf<AffidavitView>>(matterPath(matterId, '/affidavits'), (answer) => ({ items: answer.items.map((row) => ({ ...row })), total: answer.total }), () => sample.sampleAffidavits(matterId)),
  });
}

export function affidavitQuery(matterId: string, id: string) {
  return queryOptions({
    queryKey: peopleKeys.key('affidavit', matterId, id),
    queryFn: (): Promise<AffidavitDetailView> =>
      read<AffidavitDetail, AffidavitDetailView>(affidavitPath(matterId, id), (answer) => ({ ...answer }), () => sample.sampleAffidavit(matterId, id)),
  });
}

// ——— Witness writes ———

export function createWitness(matterId: string, body: sample.WitnessCreate): Promise<{ id: string }> {
  return serviceWrite('POST', witnessesPath(matterId), body, () => sample.sampleCreateWitness(matterId, body));
}

export function deleteWitness(matterId: string, id: string): Promise<unknown> {
  return serviceWrite('DELETE', witnessPath(matterId, id), null, () => sample.sampleDeleteWitness(matterId, id));
}

export function patchWitness(matterId: string, id: string, body: sample.WitnessEdit): Promise<{ version?: string | null }> {
  return serviceWrite('PATCH', witnessPath(matterId, id), body, () => sample.sampleEditWitness(matterId, id, body));
}

export function designateWitness(matterId: string, id: string, body: DesignationBody): Promise<unknown> {
  return serviceWrite('POST', witnessPath(matterId, id, '/designate'), body, () => sample.sampleDesignate(matterId, id, body));
}

export function saveSections(matterId: string, id: string, part: 'outline' | 'interviewNotes', sections: Section[]): Promise<unknown> {
  const suffix = part === 'outline' ? '/outline' : '/interview-notes';
  return serviceWrite('PUT', witnessPath(matterId, id, suffix), { sections }, () => sample.sampleSaveSections(matterId, id, part, sections));
}

export function addQuestion(matterId: string, id: string, body: sample.QuestionCreate): Promise<{ id: string }> {
  return serviceWrite('POST', witnessPath(matterId, id, '/questions'), body, () => sample.sampleAddQuestion(matterId, id, body));
}

export function removeQuestion(matterId: string, id: string, questionId: string): Promise<unknown> {
  return serviceWrite('DELETE', witnessPath(matterId, id, `/questions/${pathSegment(questionId)}`), null, () => sample.sampleRemoveQuestion(matterId, id, questionId));
}

export function moveQuestion(matterId: string, id: string, questionId: string, ordinal: number): Promise<unknown> {
  return serviceWrite('PATCH', witnessPath(matterId, id, `/questions/${pathSegment(questionId)}`), { ordinal }, () => sample.sampleMoveQuestion(matterId, id, questionId, ordinal));
}

export function addExpected(matterId: string, id: string, body: ExpectedTestimonyBody): Promise<{ id: string }> {
  return serviceWrite('POST', witnessPath(matterId, id, '/expected'), body, () => sample.sampleAddExpected(matterId, id, body));
}

export function removeExpected(matterId: string, id: string, expectedId: string): Promise<unknown> {
  return serviceWrite('DELETE', witnessPath(matterId, id, `/expected/${pathSegment(expectedId)}`), null, () => sample.sampleRemoveExpected(matterId, id, expectedId));
}

export function setExpectedStatus(matterId: string, id: string, expectedId: string, status: TestimonyStatus): Promise<unknown> {
  return serviceWrite('POST', witnessPath(matterId, id, `/expected/${pathSegment(expectedId)}/status`), { status }, () => sample.sampleExpectedStatus(matterId, id, expectedId, status));
}

// ——— People writes ———

/** The live service takes only its five fields; the sample keeps the whole form. */
export function createPerson(matterId: string, body: sample.PersonCreate): Promise<{ id: string }> {
  const { fullName, role, organization, email, phone } = body;
  const live = { fullName, role, organization, email, phone };
  return serviceWrite('POST', peoplePath(matterId), isLive() ? live : body, () => sample.sampleCreatePerson(matterId, body));
}

export function deletePerson(matterId: string, id: string): Promise<unknown> {
  return serviceWrite('DELETE', personPath(matterId, id), null, () => sample.sampleDeletePerson(matterId, id));
}

export function patchPerson(matterId: string, id: string, body: sample.PersonEdit & { identityVerified?: boolean }): Promise<{ version?: string | null }> {
  return serviceWrite('PATCH', personPath(matterId, id), body, () => sample.sampleEditPerson(matterId, id, body));
}

export function resolvePerson(matterId: string, id: string, body: { fullName: string; verificationSource: string }): Promise<{ version?: string | null }> {
  return serviceWrite('POST', personPath(matterId, id, '/resolve'), body, () => sample.sampleResolvePerson(matterId, id, body));
}

export function mergePerson(matterId: string, id: string, intoId: string): Promise<unknown> {
  if (intoId.startsWith(PARTY_PREFIX)) return Promise.reject(notFoundError());
  return serviceWrite('POST', personPath(matterId, id, '/merge'), { intoId }, () => sample.sampleMergePerson(matterId, id, intoId));
}

export function reviewAffidavit(matterId: string, id: string, decision: 'ACCEPT' | 'RETURN' | 'REVIEWING', reviewNote: string | null): Promise<unknown> {
  const body = { decision, reviewNote };
  return serviceWrite('POST', affidavitPath(matterId, id, '/review'), body, () => sample.sampleReview(matterId, id, body));
}
