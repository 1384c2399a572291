// Which backend answers: the live service only inside the program and only once the user signed
// in there ("qv.backend" = "live"); a plain browser always runs on the sample data.
//
// A page that has once talked to the live service stays on it for its lifetime. When the user
// signs out in another window the key goes away, and without this rule an open case window
// would quietly switch to the sample data and take edits to it as if they were saved; on the
// service it instead gets "Signed out." for every call and shows it.
import { readBackendChoice } from './localSettings';
import { shell } from './shell';

export type BackendKind = 'live' | 'sample';

let usedLive = false;

export function currentBackendKind(): BackendKind {
  if (!shell.isDesktop()) return 'sample';
  return usedLive || readBackendChoice() === 'live' ? 'live' : 'sample';
}

/** Called on every request to the service. */
export function noteLiveUse(): void {
  if (shell.isDesktop()) usedLive = true;
}

