// Short-lived messages at the edge of the window: what just changed, what failed.
import { createStore } from './valueStore';

export type NoticeTone = 'info' | 'error';

export interface NoticeAction {
  label: string;
  run: () => void;
}

export interface Notice {
  id: number;
  text: string;
  tone: NoticeTone;
  action?: NoticeAction;
}

export interface NoticeOptions {
  tone?: NoticeTone;
  action?: NoticeAction;
  /** How long it stays; 5 s for information, 8 s for errors unless given. */
  ms?: number;
}

export const NOTICE_MS = 5_000;
export const ERROR_NOTICE_MS = 8_000;
const MAX_NOTICES = 3;

export const noticeStore = createStore<readonly Notice[]>([]);

let lastId = 0;

export function showNotice(text: string, options: NoticeOptions = {}): number {
  const tone = options.tone ?? 'info';
  const notice: Notice = { id: ++lastId, text, tone, ...(options.action ? { action: options.action } : {}) };
  noticeStore.set((list) => [...list.slice(-(MAX_NOTICES - 1)), notice]);
  const ms = options.ms ?? (tone === 'error' ? ERROR_NOTICE_MS : NOTICE_MS);
  setTimeout(() => dismissNotice(notice.id), ms);
  return notice.id;
}

export function dismissNotice(id: number): void {
  if (!noticeStore.get().some((notice) => notice.id === id)) return;
  noticeStore.set((list) => list.filter((notice) => notice.id !== id));
}
