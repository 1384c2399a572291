// The case-folder reads as the views share them, each under its key.
import { queryOptions } from '@tanstack/react-query';

import { queryKeys } from '../../service/queryKeys';
import { useStore } from '../valueStore';
import {
  caseFolderChanges,
  caseFolderOf,
  caseFolderStatus,
  caseFolderText,
  filesSettings,
  openCaseFolderFile,
  type FirmDriveItem,
} from './caseFolder';

/** Checks of a firm-drive file are reused for a minute, so a changed file is reported at most once a minute. */
export const DRIVE_OPEN_STALE_MS = 60_000;

export const caseFolderQueries = {
  status: (folder: string, refetchInterval: number) =>
    queryOptions({
      queryKey: queryKeys.driveStatus(folder),
      queryFn: () => caseFolderStatus(folder),
      refetchInterval,
    }),
  open: (matterId: string, item: FirmDriveItem, folder: string) =>
    queryOptions({
      queryKey: queryKeys.driveOpen(matterId, item.id, folder, item.path ?? null, item.sha256 ?? null),
      queryFn: () => openCaseFolderFile(matterId, item),
      staleTime: DRIVE_OPEN_STALE_MS,
    }),
  text: (matterId: string, evidenceId: string, folder: string, path: string) =>
    queryOptions({
      queryKey: queryKeys.driveText(matterId, evidenceId, folder, path),
      queryFn: () => caseFolderText(matterId, path),
    }),
  filesSettings: (matterId: string) =>
    queryOptions({ queryKey: queryKeys.filesSettings(matterId), queryFn: () => filesSettings(matterId) }),
};

/** The case's folder, read afresh on every render and followed for changes in this window. */
export function useCaseFolder(matterId: string): string | null {
  useStore(caseFolderChanges);
  return caseFolderOf(matterId);
}
