import { useMutation, useQuery } from '@tanstack/react-query';
import { FileX, FolderOpen, HardDrive, TriangleAlert, Unplug } from 'lucide-react';
import type { ReactNode } from 'react';

import { errorText } from '../../service/errors';
import { localFilesAvailable } from '../../service/files';
import { formatDate } from '../format/format';
import { showNotice } from '../notices';
import { chooseCaseFolder, onSampleBackend, requestUpload, type DriveOpen, type FirmDriveItem } from './caseFolder';
import { caseFolderQueries, useCaseFolder } from './queries';
import './caseFolder.css';

export type FileKind = 'pdf' | 'image' | 'audio' | 'video' | 'office' | 'other';

export interface FirmDriveViewerProps {
  matterId: string;
  item: FirmDriveItem & { code?: string; title?: string; uploadedAt: string };
  kind: FileKind;
  page: number;
  /** Percent. */
  zoom: number;
  /** What the sample backend shows in place of a file it does not have. */
  samplePaper: ReactNode;
}

/** An evidence file kept on the firm drive, shown from the case folder on this computer. */
export function FirmDriveViewer({ matterId, item, kind, page, zoom, samplePaper }: FirmDriveViewerProps) {
  const folder = useCaseFolder(matterId);
  const desktop = localFilesAvailable();
  const check = useQuery({
    ...caseFolderQueries.open(matterId, item, folder ?? ''),
    enabled: desktop,
  });
  const sample = onSampleBackend();
  const panel = (icon: ReactNode, title: string, extra?: ReactNode) => (
    <DrivePanel matterId={matterId} item={item} icon={icon} title={title} extra={extra} />
  );

  if (!desktop) return sample ? samplePaper : panel(<HardDrive aria-hidden />, 'On the firm drive');
  if (check.isError) return panel(<TriangleAlert aria-hidden />, 'Can’t read the firm drive');
  if (!check.data) return <p className="drive-busy">Checking the firm drive…</p>;

  switch (check.data.state) {
    case 'no-folder':
      return sample
        ? samplePaper
        : panel(
            <HardDrive aria-hidden />,
            'On the firm drive',
            <button type="button" className="btn" onClick={() => void chooseCaseFolder(matterId)}>
              <FolderOpen aria-hidden />
              Choose case folder…
            </button>,
          );
    case 'offline':
      return panel(<Unplug aria-hidden />, 'Firm drive offline');
    case 'missing':
    case 'browser':
      return sample ? samplePaper : panel(<FileX aria-hidden />, 'Not in the case folder');
    case 'ok':
    case 'changed':
      return (
        <div className="drive-file">
          {check.data.state === 'changed' && (
            <p className="drive-warning" role="status">
              <TriangleAlert aria-hidden />
              Fingerprint doesn’t match the original added on {formatDate(item.uploadedAt)}
            </p>
          )}
          <DriveFile matterId={matterId} item={item} folder={folder ?? ''} open={check.data} kind={kind} page={page} zoom={zoom} />
        </div>
      );
  }
}

interface DriveFileProps {
  matterId: string;
  item: FirmDriveItem & { title?: string };
  folder: string;
  open: DriveOpen;
  kind: FileKind;
  page: number;
  zoom: number;
}

function DriveFile({ matterId, item, folder, open, kind, page, zoom }: DriveFileProps) {
  const url = open.url ?? '';
  switch (kind) {
    case 'image':
      return <img src={url} alt={item.title ?? ''} style={{ width: `${zoom}%` }} />;
    case 'audio':
      return <audio src={url} controls style={{ width: 520 }} />;
    case 'video':
      return <video src={url} controls style={{ maxWidth: '100%' }} />;
    case 'pdf':
      return <iframe src={`${url}#page=${page}&zoom=${zoom}`} title={item.title ?? 'Document'} />;
    case 'office':
    case 'other':
      return <DriveText matterId={matterId} item={item} folder={folder} />;
  }
}

function DriveText({ matterId, item, folder }: { matterId: string; item: FirmDriveItem; folder: string }) {
  const text = useQuery(caseFolderQueries.text(matterId, item.id, folder, item.path ?? ''));
  if (text.data === undefined) return <p className="drive-busy">Reading…</p>;
  return <div className="drive-paper selectable">{text.data === '' ? 'No text in this file.' : text.data}</div>;
}

interface DrivePanelProps {
  matterId: string;
  item: FirmDriveItem;
  icon: ReactNode;
  title: string;
  extra?: ReactNode;
}

function DrivePanel({ matterId, item, icon, title, extra }: DrivePanelProps) {
  const request = useMutation({
    mutationFn: () => requestUpload(matterId, item.id),
    onSuccess: ({ notified }) => showNotice(`${notified} notified`),
    onError: (error) => showNotice(errorText(error), { tone: 'error' }),
  });
  const notified = request.data?.notified;
  return (
    <div className="drive-panel">
      {icon}
      <h2>{title}</h2>
      {item.path && <span className="drive-path selectable">{item.path}</span>}
      <div className="drive-actions">
        {extra}
        <button
          type="button"
          className="btn"
          disabled={notified !== undefined || request.isPending}
          onClick={() => request.mutate()}
        >
          {notified === undefined ? 'Request upload' : `Upload requested · ${notified} notified`}
        </button>
      </div>
    </div>
  );
}
