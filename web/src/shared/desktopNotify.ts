// Desktop notifications tell the user about work that finished while they looked elsewhere;
// with the window in front a notice says it instead. Every failure here is silent.
import { notificationsOn, type NotifyKind } from '../service/localSettings';
import { showDesktopNotification } from '../service/notifications';
import { setWindowBadge } from '../service/windows';

export async function notifyDesktop(title: string, body: string, kind: NotifyKind = 'upload'): Promise<void> {
  if (document.hasFocus() || !notificationsOn(kind)) return;
  try {
    await showDesktopNotification(title, body);
  } catch {
    // No notification is no harm: the window shows the outcome when the user comes back.
  }
}

/** The review count on the application icon; cleared for 0. */
export async function setReviewBadge(count: number): Promise<void> {
  try {
    await setWindowBadge(count > 0 ? count : null);
  } catch {
    // The badge is a hint; the case window shows the same count.
  }
}
