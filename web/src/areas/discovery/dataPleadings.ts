// Pleadings: each pleading paragraph by paragraph, the complaint's matrix with the answer's
// responses, the responses across answers, and the writes that record a response or link a
// paragraph to a count or a fact.
import { queryOptions } from '@tanstack/react-query';

import type { PleadingDetail, PleadingKind, PleadingList, PleadingMatrix, PleadingResponses, PleadingRow, ResponseKind } from '../../service/contract';
import { matterPath, pathSegment } from '../../service/paths';
import { requestApi, sampleRead, serviceWrite } from '../../service/request';
import { discoveryKeys, isLive, listOf, readMapped } from './dataKeys';
import type {
  ListOf,
  MatrixRowView,
  MatrixView,
  ParagraphType,
  ParagraphView,
  PleadingDetailView,
  PleadingView,
  Ref,
  ResponseRowView,
} from './records';
import {
  sampleLinkCount,
  sampleLinkFact,
  sampleMatrix,
  samplePleading,
  samplePleadings,
  sampleRecordResponse,
  sampleRemoveResponse,
  sampleResponses,
  sampleUnlinkCount,
  sampleUnlinkFact,
} from './sample';

export function mapPleading(row: PleadingRow): PleadingView {
  return {
    id: row.id,
    title: row.title,
    kind: row.kind,
    filedAt: row.filedAt,
    filedBy: null,
    court: row.court,
    docketNo: row.docketNo,
    paragraphs: row.paragraphs,
    respondsTo: row.respondsTo,
    evidenceId: row.evidenceId,
  };
}

const RESPONDING: ReadonlySet<PleadingKind> = new Set(['ANSWER', 'REPLY']);
const ALLEGING: ReadonlySet<PleadingKind> = new Set(['COMPLAINT', 'COUNTERCLAIM', 'THIRD_PARTY_COMPLAINT', 'AMENDED_PLEADING']);

export function paragraphType(kind: PleadingKind, paragraph: { defense: boolean; answers: unknown }): ParagraphType | null {
  if (paragraph.defense) return 'DEFENSE';
  if (paragraph.answers || RESPONDING.has(kind)) return 'RESPONSE';
  if (ALLEGING.has(kind)) return 'ALLEGATION';
  return null;
}

export function mapPleadingDetail(detail: PleadingDetail): PleadingDetailView {
  return {
    ...mapPleading(detail),
    paragraphList: detail.paragraphList.map(
      (row): ParagraphView => ({
        id: row.id,
        number: row.number,
        ordinal: row.ordinal,
        page: row.page,
        heading: null,
        type: paragraphType(detail.kind, row),
        text: row.text,
        counts: row.counts.map((count) => ({ id: String(count.number), label: `Count ${count.number}` })),
        facts: row.facts,
        response: row.responses[0]
          ? {
              kind: row.responses[0].kind,
              pleading: row.responses[0].pleading,
              number: row.responses[0].number,
              text: row.responses[0].text,
              note: row.responses[0].note,
              confirmed: row.responses[0].confirmed,
            }
          : null,
        answers: row.answers,
      }),
    ),
  };
}

/** The first complaint an answer responds to, with that answer; none without one. */
export function matrixPleadings(pleadings: readonly PleadingRow[]): { complaint: PleadingRow; answer: PleadingRow } | null {
  for (const complaint of pleadings) {
    if (complaint.kind !== 'COMPLAINT') continue;
    const answer = pleadings.find((row) => row.kind === 'ANSWER' && row.respondsTo?.id === complaint.id);
    if (answer) return { complaint, answer };
  }
  return null;
}

/** One row per complaint paragraph, with the witnesses of every matrix entry that lists it. */
export function buildMatrix(
  complaint: PleadingDetail,
  answer: Ref,
  responses: PleadingResponses,
  matrix: PleadingMatrix,
): MatrixView {
  const rows = complaint.paragraphList.map((paragraph): MatrixRowView => {
    const witnesses = new Map<string, Ref>();
    for (const entry of matrix.items) {
      if (!entry.paragraphs.some((listed) => listed.id === paragraph.id)) continue;
      for (const witness of entry.witnesses) if (!witnesses.has(witness.id)) witnesses.set(witness.id, witness);
    }
    const response = responses.items.find(
      (row) => row.answer.id === answer.id && row.complaint.id === complaint.id && row.allegation.id === paragraph.id && row.kind !== 'NOT_ANSWERED',
    );
    return {
      id: paragraph.id,
      number: paragraph.number,
      text: paragraph.text,
      heading: null,
      counts: paragraph.counts.map((count) => ({ id: String(count.number), label: `Count ${count.number}` })),
      facts: paragraph.facts,
      witnesses: [...witnesses.values()],
      response: response ? (response.kind as ResponseKind) : null,
      answeredAt: response?.response?.number ?? null,
      note: response?.note ?? null,
      confirmed: response?.confirmed ?? false,
    };
  });
  return { complaint: { id: complaint.id, label: complaint.title }, answer, rows };
}

export function mapResponses(answer: PleadingResponses): ListOf<ResponseRowView> {
  return listOf(
    answer.items.flatMap((row): ResponseRowView[] =>
      row.kind === 'NOT_ANSWERED'
        ? []
        : [
            {
              id: `${row.answer.id}:${row.allegation.id}`,
              pleading: row.answer,
              number: row.response?.number ?? null,
              answers: { pleading: row.complaint, number: row.allegation.number },
              kind: row.kind,
              text: row.response?.text ?? null,
              allegation: row.allegation.text,
            },
          ],
    ),
  );
}

export const pleadingsQuery = (matterId: string) =>
  queryOptions({
    queryKey: discoveryKeys.key('pleadings', matterId),
    queryFn: () =>
      readMapped<PleadingList, ListOf<PleadingView>>(
        matterPath(matterId, '/pleadings'),
        (answer) => ({ items: answer.items.map(mapPleading), total: answer.total }),
        () => samplePleadings(matterId),
      ),
  });

const pleadingPath = (matterId: string, id: string) => matterPath(matterId, `/pleadings/${pathSegment(id)}`);

export const pleadingQuery = (matterId: string, id: string) =>
  queryOptions({
    queryKey: discoveryKeys.key('pleading', matterId, id),
    queryFn: () => readMapped<PleadingDetail, PleadingDetailView>(pleadingPath(matterId, id), mapPleadingDetail, () => samplePleading(matterId, id)),
  });

export async function readMatrix(matterId: string): Promise<MatrixView> {
  if (!isLive()) return sampleRead(() => sampleMatrix(matterId));
  const list = await requestApi<PleadingList>('GET', matterPath(matterId, '/pleadings'));
  const parts = matrixPleadings(list.items);
  if (!parts) return { complaint: null, answer: null, rows: [] };
  const [responses, complaint, matrix] = await Promise.all([
    requestApi<PleadingResponses>('GET', matterPath(matterId, '/pleadings/responses')),
    requestApi<PleadingDetail>('GET', pleadingPath(matterId, parts.complaint.id)),
    requestApi<PleadingMatrix>('GET', matterPath(matterId, '/pleadings/matrix')),
  ]);
  return buildMatrix(complaint, { id: parts.answer.id, label: parts.answer.title }, responses, matrix);
}

export const matrixQuery = (matterId: string) =>
  queryOptions({ queryKey: discoveryKeys.key('pleading-matrix', matterId), queryFn: () => readMatrix(matterId) });

export const responsesQuery = (matterId: string) =>
  queryOptions({
    queryKey: discoveryKeys.key('pleading-responses', matterId),
    queryFn: () =>
      readMapped<PleadingResponses, ListOf<ResponseRowView>>(matterPath(matterId, '/pleadings/responses'), mapResponses, () =>
        sampleResponses(matterId),
      ),
  });

const paragraphPath = (matterId: string, pleadingId: string, paragraphId: string, rest: string) =>
  matterPath(matterId, `/pleadings/${pathSegment(pleadingId)}/paragraphs/${pathSegment(paragraphId)}${rest}`);

export interface ResponseWrite {
  answerId: string;
  kind: ResponseKind;
  note?: string | null;
}

export function putResponse(matterId: string, pleadingId: string, paragraphId: string, body: ResponseWrite): Promise<unknown> {
  return serviceWrite('PUT', paragraphPath(matterId, pleadingId, paragraphId, '/response'), body, () =>
    sampleRecordResponse(matterId, pleadingId, paragraphId, body),
  );
}

export function deleteResponse(matterId: string, pleadingId: string, paragraphId: string, answerId: string): Promise<unknown> {
  return serviceWrite('DELETE', paragraphPath(matterId, pleadingId, paragraphId, `/response?answerId=${encodeURIComponent(answerId)}`), null, () =>
    sampleRemoveResponse(matterId, pleadingId, paragraphId, answerId),
  );
}

export function linkCount(matterId: string, pleadingId: string, paragraphId: string, countNumber: number): Promise<unknown> {
  return serviceWrite('POST', paragraphPath(matterId, pleadingId, paragraphId, '/counts'), { countNumber }, () =>
    sampleLinkCount(matterId, pleadingId, paragraphId, countNumber),
  );
}

export function unlinkCount(matterId: string, pleadingId: string, paragraphId: string, countNumber: number): Promise<unknown> {
  return serviceWrite('DELETE', paragraphPath(matterId, pleadingId, paragraphId, `/counts/${pathSegment(String(countNumber))}`), null, () =>
    sampleUnlinkCount(matterId, pleadingId, paragraphId, countNumber),
  );
}

export function linkFact(matterId: string, pleadingId: string, paragraphId: string, factId: string): Promise<unknown> {
  return serviceWrite('POST', paragraphPath(matterId, pleadingId, paragraphId, '/facts'), { factId }, () =>
    sampleLinkFact(matterId, pleadingId, paragraphId, factId),
  );
}

export function unlinkFact(matterId: string, pleadingId: string, paragraphId: string, factId: string): Promise<unknown> {
  return serviceWrite('DELETE', paragraphPath(matterId, pleadingId, paragraphId, `/facts/${pathSegment(factId)}`), null, () =>
    sampleUnlinkFact(matterId, pleadingId, paragraphId, factId),
  );
}
