// The shell loads a window's page again when the old one was lost (its web process crashed or
// was ended); the new page tells the user, since what the old one had not saved went with it.
import { shell } from '../service/shell';
import { showNotice } from '../shared/notices';

export const RELOADED_TEXT = 'This window stopped working and was reloaded. Anything it had not saved is lost.';

// Longer than an error's usual 8 s: it comes while the window is still drawing its view.
export const RELOADED_MS = 15_000;

export function noticeReloadedPage(reloaded: boolean = shell.wasReloaded()): void {
  if (reloaded) showNotice(RELOADED_TEXT, { tone: 'error', ms: RELOADED_MS });
}
