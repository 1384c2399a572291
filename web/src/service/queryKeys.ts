// The query keys that several windows and areas share, each beside the read it names, so a view
// never spells a key by hand and every variable a read uses is part of its key. Areas add their
// own families (["claims", "facts", matterId, …], through `areaKeys`) in their folders; a write refreshes its area by
// invalidating the keys that begin with the area's name. The reads of the keys without one here
// come with the windows that own them.
import { keepPreviousData, queryOptions } from '@tanstack/react-query';

import { areaKeys } from './areaKeys';
import { currentBackend } from './backend';

export const queryKeys = {
  me: () => ['me'] as const,
  matters: () => ['matters'] as const,
  matter: (matterId: string) => ['matter', matterId] as const,
  firms: () => ['firms'] as const,
  evidence: (matterId: string) => ['evidence', matterId] as const,
  evidenceItem: (matterId: string, evidenceId: string) => ['evidence-item', matterId, evidenceId] as const,
  evidenceFile: (matterId: string, evidenceId: string, kind: string) =>
    ['evidence-file', matterId, evidenceId, kind] as const,
  filesSettings: (matterId: string) => ['files-settings', matterId] as const,
  driveStatus: (folder: string) => ['drive-status', folder] as const,
  // The case folder, the file's path in it and the fingerprint it is checked against.
  driveOpen: (matterId: string, evidenceId: string, folder: string, path: string | null, sha256: string | null) =>
    ['drive-open', matterId, evidenceId, folder, path, sha256] as const,
  driveText: (matterId: string, evidenceId: string, folder: string, path: string) =>
    ['drive-text', matterId, evidenceId, folder, path] as const,
  integrations: () => ['integrations'] as const,
};

export const queries = {
  me: () => queryOptions({ queryKey: queryKeys.me(), queryFn: () => currentBackend().me() }),
  matters: () => queryOptions({ queryKey: queryKeys.matters(), queryFn: () => currentBackend().matters() }),
  matter: (matterId: string) =>
    queryOptions({ queryKey: queryKeys.matter(matterId), queryFn: () => currentBackend().matter(matterId) }),
  evidence: (matterId: string) =>
    queryOptions({ queryKey: queryKeys.evidence(matterId), queryFn: () => currentBackend().evidence(matterId) }),
  evidenceItem: (matterId: string, evidenceId: string) =>
    queryOptions({
      queryKey: queryKeys.evidenceItem(matterId, evidenceId),
      queryFn: () => currentBackend().evidenceItem(matterId, evidenceId),
      placeholderData: keepPreviousData,
    }),
};

// The case window's count list (number and title of each count, for the navigator): the claims
// area's key, read here too so that the window's navigator and the area share one cache entry.
const claimsKeys = areaKeys('claims');

export const caseQueryKeys = {
  claimsCounts: (matterId: string) => claimsKeys.key('counts', matterId),
};
