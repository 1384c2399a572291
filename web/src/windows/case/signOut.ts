// Signing out from a case window: the session goes (a failure of the native sign-out changes
// nothing for the user), the backend choice is forgotten and the cases window takes over.
import { signOut, storeBackendChoice } from '../../service/auth';
import { currentBackendKind } from '../../service/backendChoice';
import { closeProgramWindow, showCasesWindow } from '../../service/windows';

export async function signOutFromCase(): Promise<void> {
  if (currentBackendKind() === 'live') await signOut().catch(() => undefined);
  storeBackendChoice(null);
  await showCasesWindow().catch(() => undefined);
  await closeProgramWindow().catch(() => undefined);
}
