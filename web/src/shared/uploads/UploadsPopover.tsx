import { Check, CopyCheck, RotateCw } from 'lucide-react';
import { useEffect, useRef } from 'react';

import { useStore } from '../valueStore';
import { formatSize } from '../format/format';
import { clearFinishedUploads, retryUpload, uploadStore, type UploadItem } from './uploadQueue';
import './uploads.css';

export interface UploadsPopoverProps {
  onClose: () => void;
}

/** The queue's items, newest batch last; failed ones can be retried from here. */
export function UploadsPopover({ onClose }: UploadsPopoverProps) {
  const items = useStore(uploadStore);
  const box = useRef<HTMLDivElement>(null);
  const close = useRef(onClose);
  useEffect(() => {
    close.current = onClose;
  });

  useEffect(() => {
    const onPress = (event: MouseEvent) => {
      if (box.current && !box.current.contains(event.target as Node)) close.current();
    };
    document.addEventListener('mousedown', onPress, true);
    return () => document.removeEventListener('mousedown', onPress, true);
  }, []);

  return (
    <div ref={box} className="popover up" role="dialog" aria-label="Uploads">
      <div className="up-head">
        <span>Uploads</span>
        <button type="button" className="btn" onClick={clearFinishedUploads}>
          Clear finished
        </button>
      </div>
      <div className="up-list">
        {items.map((item) => (
          <UploadRow key={item.id} item={item} />
        ))}
      </div>
    </div>
  );
}

function UploadRow({ item }: { item: UploadItem }) {
  return (
    <div className="up-row">
      <div className="up-text">
        <span className="up-name" title={item.name}>
          {item.name}
        </span>
        <UploadLine item={item} />
      </div>
      {item.state === 'failed' && (
        <button type="button" className="icon-btn" aria-label="Retry" title="Retry" onClick={() => retryUpload(item.id)}>
          <RotateCw size={14} aria-hidden />
        </button>
      )}
    </div>
  );
}

function UploadLine({ item }: { item: UploadItem }) {
  switch (item.state) {
    case 'done':
      return (
        <span className="up-line">
          <Check aria-hidden />
          {item.code}
        </span>
      );
    case 'duplicate':
      return (
        <span className="up-line">
          <CopyCheck aria-hidden /> Already in evidence as {item.code}
        </span>
      );
    case 'failed':
      return <span className="up-line error">{item.error}</span>;
    case 'queued':
      return <span className="up-line">Waiting</span>;
    case 'hashing':
      return <span className="up-line">Fingerprinting</span>;
    case 'waiting':
      return <span className="up-line">Connection dropped · retrying</span>;
    case 'sending':
    case 'finishing':
      return (
        <span className="up-line">
          {formatSize(item.sent)} of {formatSize(item.total)}
        </span>
      );
  }
}
