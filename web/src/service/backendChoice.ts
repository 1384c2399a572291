// Which backend answers: the live service only inside the program and only once the user signed
// in there ("qv.backend" = "live"); a plain browser always runs on the sample data.
import { readBackendChoice } from '../shared/localSettings';
import { shell } from './shell';

export type BackendKind = 'live' | 'sample';

export function currentBackendKind(): BackendKind {
  return shell.isDesktop() && readBackendChoice() === 'live' ? 'live' : 'sample';
}
