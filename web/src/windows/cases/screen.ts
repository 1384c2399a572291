// What the cases window shows, and the launch, sign-in and sign-out flows that move it. Each
// flow is asynchronous; a flow that another one has overtaken must not apply its late outcome.
// Above all a browser sign-in: the native side waits up to five minutes for it, and its timeout
// would otherwise throw a user who signed in meanwhile back to the sign-in screen.
import { restoreSession, signIn, signInAvailable, signOut, storeBackendChoice, storeServer } from '../../service/auth';
import { currentBackendKind } from '../../service/backendChoice';
import { readBackendChoice } from '../../service/localSettings';
import { createStore, type ValueStore } from '../../shared/valueStore';
import { updateRequired } from './versionGate';

export type Screen =
  | { kind: 'checking' }
  | { kind: 'update' }
  | { kind: 'signin'; error: string | null }
  | { kind: 'waiting' }
  | { kind: 'cases' };

export const CANT_REACH = 'Can’t reach Quorvane.';
export const SIGN_IN_FAILED = 'Sign-in failed.';

function messageOf(reason: unknown, fallback: string): string {
  if (typeof reason === 'object' && reason !== null && 'code' in reason && 'message' in reason) {
    const { message } = reason as { message: unknown };
    if (typeof message === 'string' && message.trim() !== '') return message;
  }
  return fallback;
}

export interface CasesScreenOptions {
  /** Empties the window's query cache: every change of backend starts from nothing. */
  clearCache(): void;
  /** The browser's preview of a launch screen ("signin" or "update" in the address). */
  stage?: string | null;
}

export interface CasesScreen {
  screen: ValueStore<Screen>;
  launch(): Promise<void>;
  signInWithBrowser(server: string): Promise<void>;
  cancelSignIn(): void;
  /** Inside the program: the sample cases in place of a sign-in, until the user signs in. */
  openSample(): void;
  signOut(): void;
}

interface Attempt {
  cancelled: boolean;
}

export function createCasesScreen({ clearCache, stage = null }: CasesScreenOptions): CasesScreen {
  const screen = createStore<Screen>({ kind: 'checking' });
  // Every flow takes the next turn; an outcome from an earlier turn is dropped.
  let turn = 0;
  // The browser sign-in still waiting on the native side, if any. Cancelling keeps it: the user
  // may still finish in the browser, and that brings the list. Any other flow forgets it.
  let attempt: Attempt | null = null;

  function begin(): number {
    attempt = null;
    return ++turn;
  }

  async function launch(): Promise<void> {
    const mine = begin();
    const current = () => mine === turn;
    screen.set({ kind: 'checking' });
    if (!signInAvailable()) {
      if (stage === 'signin') screen.set({ kind: 'signin', error: null });
      else if (stage === 'update') screen.set({ kind: 'update' });
      else screen.set({ kind: 'cases' });
      return;
    }
    if (readBackendChoice() !== 'live') {
      screen.set({ kind: 'signin', error: null });
      return;
    }
    const mustUpdate = await updateRequired();
    if (!current()) return;
    if (mustUpdate) {
      screen.set({ kind: 'update' });
      return;
    }
    try {
      const restored = await restoreSession();
      if (current()) screen.set(restored === true ? { kind: 'cases' } : { kind: 'signin', error: null });
    } catch (error) {
      if (current()) screen.set({ kind: 'signin', error: messageOf(error, CANT_REACH) });
    }
  }

  async function signInWithBrowser(server: string): Promise<void> {
    if (!signInAvailable()) return;
    storeServer(server);
    begin();
    const mine: Attempt = { cancelled: false };
    attempt = mine;
    screen.set({ kind: 'waiting' });
    try {
      await signIn();
    } catch (error) {
      // A cancelled attempt's failure (its timeout, typically) has nothing left to say.
      if (attempt !== mine || mine.cancelled) return;
      attempt = null;
      screen.set({ kind: 'signin', error: messageOf(error, SIGN_IN_FAILED) });
      return;
    }
    if (attempt !== mine) return;
    attempt = null;
    turn += 1;
    storeBackendChoice('live');
    clearCache();
    screen.set({ kind: 'cases' });
  }

  function cancelSignIn(): void {
    if (!attempt || screen.get().kind !== 'waiting') return;
    attempt.cancelled = true;
    screen.set({ kind: 'signin', error: null });
  }

  function openSample(): void {
    // A cancelled browser sign-in stays: finishing it still brings the user's own cases.
    turn += 1;
    storeBackendChoice('sample');
    clearCache();
    screen.set({ kind: 'cases' });
  }

  function signOut_(): void {
    begin();
    if (currentBackendKind() === 'live') signOut().catch(() => {});
    storeBackendChoice(null);
    clearCache();
    screen.set(signInAvailable() ? { kind: 'signin', error: null } : { kind: 'cases' });
  }

  return { screen, launch, signInWithBrowser, cancelSignIn, openSample, signOut: signOut_ };
}
