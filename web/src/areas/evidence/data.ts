// The evidence reads and writes. The list and the item are the service layer's shared reads
// (other windows and areas show them too); the writes here go under one item's path.
import { queryOptions } from '@tanstack/react-query';

import type { Annotation, EvidenceDetail, FlagBody } from '../../service/contract';
import { fileUrlFor } from '../../service/files';
import { matterPath, pathSegment } from '../../service/paths';
import { queryClient } from '../../service/queryClient';
import { queries, queryKeys } from '../../service/queryKeys';
import { serviceWrite } from '../../service/request';
import type { FileKind } from './labels';
import {
  sampleAddAnnotation,
  sampleDeleteAnnotation,
  sampleEditEvidence,
  sampleFlagEvidence,
  sampleUnflagEvidence,
  type SampleEvidenceEdit,
} from './sample';

export { queries };

export function evidencePath(matterId: string, evidenceId: string, suffix = ''): string {
  return matterPath(matterId, `/evidence/${pathSegment(evidenceId)}${suffix}`);
}

/** The fields an edit sends; a cleared one as null. */
export type EvidenceChanges = SampleEvidenceEdit & { authenticationNote?: string | null };

export function patchEvidence(
  matterId: string,
  evidenceId: string,
  changes: EvidenceChanges,
  ifVersion?: string,
): Promise<EvidenceDetail> {
  const body = ifVersion === undefined ? { ...changes } : { ...changes, ifVersion };
  return serviceWrite('PATCH', evidencePath(matterId, evidenceId), body, () =>
    sampleEditEvidence(matterId, evidenceId, changes),
  );
}

/** Live: the significance and its note. The sample flags with an empty body. */
export function flagEvidence(matterId: string, evidenceId: string, body: FlagBody | null): Promise<EvidenceDetail> {
  return serviceWrite('POST', evidencePath(matterId, evidenceId, '/flag'), body ?? undefined, () =>
    sampleFlagEvidence(matterId, evidenceId),
  );
}

export function unflagEvidence(matterId: string, evidenceId: string): Promise<EvidenceDetail> {
  return serviceWrite('DELETE', evidencePath(matterId, evidenceId, '/flag'), undefined, () =>
    sampleUnflagEvidence(matterId, evidenceId),
  );
}

export function addAnnotation(
  matterId: string,
  evidenceId: string,
  body: { text: string; page: number | null },
  live: boolean,
): Promise<Annotation> {
  const sent = live ? body : { layer: 'ATTORNEY', page: body.page, text: body.text };
  return serviceWrite('POST', evidencePath(matterId, evidenceId, '/annotations'), sent, () =>
    sampleAddAnnotation(matterId, evidenceId, body),
  );
}

export function deleteAnnotation(matterId: string, evidenceId: string, noteId: string): Promise<null> {
  return serviceWrite(
    'DELETE',
    evidencePath(matterId, evidenceId, `/annotations/${pathSegment(noteId)}`),
    undefined,
    () => sampleDeleteAnnotation(matterId, evidenceId, noteId),
  );
}

/** Reads one item afresh (the flag's first run captures what it replaces). */
export function readEvidenceItem(matterId: string, evidenceId: string): Promise<EvidenceDetail> {
  return queryClient.fetchQuery({ ...queries.evidenceItem(matterId, evidenceId), staleTime: 0 });
}

/** The list and the item of a case, read again after a write. */
export async function refreshEvidence(matterId: string, evidenceId?: string): Promise<void> {
  await Promise.all([
    queryClient.invalidateQueries({ queryKey: queryKeys.evidence(matterId) }),
    queryClient.invalidateQueries({
      queryKey: evidenceId === undefined ? ['evidence-item', matterId] : queryKeys.evidenceItem(matterId, evidenceId),
    }),
  ]);
}

/** The service path a file of that kind is shown from. */
export function filePathFor(matterId: string, evidenceId: string, kind: FileKind): string {
  return kind === 'office'
    ? evidencePath(matterId, evidenceId, '/preview')
    : evidencePath(matterId, evidenceId, '/download?inline=1');
}

/** The item's file fetched once into a page-loadable address, kept for the window's life. */
export function evidenceFileQuery(matterId: string, evidenceId: string, kind: FileKind) {
  return queryOptions({
    queryKey: queryKeys.evidenceFile(matterId, evidenceId, kind),
    queryFn: async () => {
      const url = await fileUrlFor(filePathFor(matterId, evidenceId, kind));
      if (url === null) throw new Error('No file outside the program.');
      return url;
    },
    staleTime: Infinity,
    gcTime: Infinity,
    retry: false,
  });
}
