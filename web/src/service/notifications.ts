// Desktop notifications, asked for permission the first time. A browser shows none: the page's
// own notices say the same.
import { shell } from './shell';

/** Shows a desktop notification; resolves without one in a browser or when permission is denied. */
export async function showDesktopNotification(title: string, body: string): Promise<void> {
  if (!shell.isDesktop()) return;
  if (!(await shell.notification.isPermissionGranted())) {
    if ((await shell.notification.requestPermission()) !== 'granted') return;
  }
  await shell.notification.notify(title, body);
}
