// The file viewer of an evidence item: from the case folder for firm-drive items, else fetched
// from the service once per window, or the sample paper where there is no original.
import { useQuery } from '@tanstack/react-query';

import type { EvidenceDetail } from '../../../service/contract';
import { currentBackendKind } from '../../../service/backendChoice';
import { FirmDriveViewer } from '../../../shared/caseFolder';
import { formatDate } from '../../../shared/format/format';
import { evidenceFileQuery } from '../data';
import { fileKind, type FileKind } from '../labels';

export const NOT_DOWNLOADABLE = 'Your role can’t open the original';
export const NO_PREVIEW = 'No preview';
export const CANT_SHOW = 'Can’t show this file';

export interface ViewerProps {
  matterId: string;
  item: EvidenceDetail;
  page: number;
  zoom: number;
}

export function SamplePaper({ item, page, zoom = 100 }: { item: EvidenceDetail; page: number; zoom?: number }) {
  return (
    <div className="ev-paper" style={{ width: `calc(min(100% - 48px, 720px) * ${zoom / 100})` }}>
      {page === 1 ? (
        <>
          <h2>{item.title}</h2>
          <p className="ev-muted">
            {item.custodian ?? 'Unknown custodian'} · {item.dateCreated ? formatDate(item.dateCreated) : 'undated'}
          </p>
          <p>Sample document. The sample case has no originals.</p>
        </>
      ) : (
        <p className="ev-muted">Page {page}</p>
      )}
    </div>
  );
}

function Message({ text }: { text: string }) {
  return <div className="ev-viewer-message">{text}</div>;
}

export function FileView({ url, kind, title, page, zoom }: { url: string; kind: FileKind; title: string; page: number; zoom: number }) {
  switch (kind) {
    case 'image':
      return <img className="ev-image" src={url} alt={title} style={{ width: `${zoom}%` }} />;
    case 'audio':
      return <audio className="ev-audio" src={url} controls style={{ width: 520 }} />;
    case 'video':
      return <video className="ev-video" src={url} controls />;
    default:
      return <iframe className="ev-frame" src={`${url}#page=${page}&zoom=${zoom}`} title={title} />;
  }
}

function ServiceFile({ matterId, item, kind, page, zoom }: ViewerProps & { kind: FileKind }) {
  const file = useQuery(evidenceFileQuery(matterId, item.id, kind));
  if (file.isError) return <Message text={CANT_SHOW} />;
  if (file.data === undefined) return <Message text="Loading…" />;
  return <FileView url={file.data} kind={kind} title={item.title} page={page} zoom={zoom} />;
}

export function Viewer({ matterId, item, page, zoom }: ViewerProps) {
  const kind = fileKind(item.mimeType, item.previewable);
  const paper = <SamplePaper item={item} page={page} zoom={zoom} />;
  if (item.location === 'FIRM_DRIVE') {
    return <FirmDriveViewer matterId={matterId} item={item} kind={kind} page={page} zoom={zoom} samplePaper={paper} />;
  }
  if (currentBackendKind() !== 'live') return paper;
  if (!item.downloadable) return <Message text={NOT_DOWNLOADABLE} />;
  if (kind === 'other') return <Message text={NO_PREVIEW} />;
  return <ServiceFile matterId={matterId} item={item} kind={kind} page={page} zoom={zoom} />;
}
