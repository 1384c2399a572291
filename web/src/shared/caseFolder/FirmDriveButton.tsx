import { useQuery } from '@tanstack/react-query';
import { HardDrive } from 'lucide-react';

import { localFilesAvailable } from '../../service/files';
import { openSettings } from '../../service/windows';
import { caseFolderQueries, useCaseFolder } from './queries';
import '../uploads/uploads.css';
import './caseFolder.css';

export const STATUS_BAR_POLL_MS = 60_000;

export interface FirmDriveButtonProps {
  matterId: string;
}

/** The case folder's state in the case window's status bar; a click opens the Files settings. */
export function FirmDriveButton({ matterId }: FirmDriveButtonProps) {
  const folder = useCaseFolder(matterId);
  const settings = useQuery({ ...caseFolderQueries.filesSettings(matterId), enabled: localFilesAvailable() });
  const status = useQuery({
    ...caseFolderQueries.status(folder ?? '', STATUS_BAR_POLL_MS),
    enabled: folder !== null && localFilesAvailable(),
  });
  if (!localFilesAvailable() || settings.data?.allowFirmDrive !== true) return null;

  const offline = folder !== null && status.data !== undefined && !status.data.online;
  const label =
    folder === null
      ? 'Set up firm drive'
      : status.data === undefined
        ? 'Firm drive'
        : status.data.online
          ? 'Firm drive online'
          : 'Firm drive offline';

  return (
    <button
      type="button"
      className={offline ? 'status-btn drive offline' : 'status-btn drive'}
      title={folder ?? undefined}
      onClick={() => void openSettings('files', matterId)}
    >
      <HardDrive aria-hidden />
      <span>{label}</span>
    </button>
  );
}
