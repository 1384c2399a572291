import { X } from 'lucide-react';

import { dismissNotice, noticeStore, type Notice } from './notices';
import { useStore } from './valueStore';
import './noticeList.css';

function NoticeRow({ notice }: { notice: Notice }) {
  const { action } = notice;
  return (
    <div className={notice.tone === 'error' ? 'notice error' : 'notice'}>
      <span className="notice-text">{notice.text}</span>
      {action && (
        <button
          type="button"
          className="notice-action"
          onClick={() => {
            dismissNotice(notice.id);
            action.run();
          }}
        >
          {action.label}
        </button>
      )}
      <button type="button" className="notice-dismiss" aria-label="Dismiss" onClick={() => dismissNotice(notice.id)}>
        <X size={14} aria-hidden />
      </button>
    </div>
  );
}

/** The window's notices; every view puts it last in its root. */
export function NoticeList() {
  const notices = useStore(noticeStore);
  return (
    <div className="notices" role="status" aria-live="polite">
      {notices.map((notice) => (
        <NoticeRow key={notice.id} notice={notice} />
      ))}
    </div>
  );
}
