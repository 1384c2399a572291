import { CircleAlert, Upload } from 'lucide-react';
import { useRef, useState } from 'react';

import { useStore } from '../valueStore';
import { summarize } from './summary';
import { uploadStore } from './uploadQueue';
import { UploadsPopover } from './UploadsPopover';
import './uploads.css';

/** The queue in the status bar; nothing while it is empty. A click shows its items. */
export function UploadStatusButton() {
  const items = useStore(uploadStore);
  const [open, setOpen] = useState(false);
  // A press on the button closes an open list before the click arrives; the click must not
  // open it again.
  const openAtPress = useRef<boolean | null>(null);
  if (items.length === 0) return null;
  const { label, failed, percent } = summarize(items);

  return (
    <span className="up-anchor">
      <button
        type="button"
        className={failed ? 'status-btn failed' : 'status-btn'}
        aria-expanded={open}
        onMouseDown={() => {
          openAtPress.current = open;
        }}
        onClick={() => {
          const wasOpen = openAtPress.current ?? open;
          openAtPress.current = null;
          setOpen(!wasOpen);
        }}
      >
        {failed ? <CircleAlert aria-hidden /> : <Upload aria-hidden />}
        <span>{label}</span>
        {percent !== null && (
          <span className="prog" role="progressbar" aria-valuenow={percent} aria-valuemin={0} aria-valuemax={100}>
            <span style={{ width: `${percent}%` }} />
          </span>
        )}
      </button>
      {open && <UploadsPopover onClose={() => setOpen(false)} />}
    </span>
  );
}
