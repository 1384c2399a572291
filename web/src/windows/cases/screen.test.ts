// @vitest-environment jsdom
import { beforeEach, describe, expect, it, vi } from 'vitest';

import { fakeInternals } from '../../service/shell.fake';
import { CANT_REACH, SIGN_IN_FAILED, createCasesScreen } from './screen';

vi.mock('../../service/shell', async (real) => (await import('../../service/shell.fake')).mockShellModule(await real()));

const TIMEOUT = { status: 0, code: 'timeout', message: 'Sign-in timed out. Try again.' };

function deferred() {
  let resolve!: (value: unknown) => void;
  let reject!: (reason: unknown) => void;
  const promise = new Promise((yes, no) => {
    resolve = yes;
    reject = no;
  });
  return { promise, resolve, reject };
}

/** Each call of "auth_sign_in" waits until the test settles it, as the browser round trip does. */
function pendingSignIns() {
  const attempts: Array<ReturnType<typeof deferred>> = [];
  fakeInternals.handle('auth_sign_in', () => {
    const attempt = deferred();
    attempts.push(attempt);
    return attempt.promise;
  });
  return attempts;
}

function setup(stage: string | null = null) {
  const clearCache = vi.fn();
  const screen = createCasesScreen({ clearCache, stage });
  return { ...screen, clearCache, kind: () => screen.screen.get().kind, now: () => screen.screen.get() };
}

const settle = () => new Promise((resolve) => setTimeout(resolve, 0));

beforeEach(() => {
  fakeInternals.reset();
  fakeInternals.handle('api_meta', () => ({ apiVersion: 1, minDesktopVersion: '0.1.0' }));
  fakeInternals.handle('plugin:app|version', () => '0.1.29');
  fakeInternals.handle('auth_sign_out', () => null);
});

describe('the launch decision', () => {
  it.each([
    [null, 'cases'],
    ['signin', 'signin'],
    ['update', 'update'],
    ['other', 'cases'],
  ])('in a browser with the stage %j shows %s', async (stage, kind) => {
    fakeInternals.desktop = false;
    const screen = setup(stage);
    await screen.launch();
    expect(screen.kind()).toBe(kind);
  });

  it.each([null, 'sample', 'Live'])('in the program with qv.backend %j asks to sign in without a command', async (stored) => {
    if (stored !== null) window.localStorage.setItem('qv.backend', stored);
    const screen = setup();
    await screen.launch();
    expect(screen.now()).toEqual({ kind: 'signin', error: null });
    expect(fakeInternals.calls).toEqual([]);
  });

  it.each([
    ['a restored session', () => true, { kind: 'cases' }],
    ['nothing to restore', () => false, { kind: 'signin', error: null }],
    ['a refusal', () => Promise.reject({ status: 0, code: 'keychain', message: 'The keyring is locked.' }), { kind: 'signin', error: 'The keyring is locked.' }],
    ['a plain failure', () => Promise.reject('boom'), { kind: 'signin', error: CANT_REACH }],
  ])('after a sign-in here goes on from %s', async (_, restore, expected) => {
    window.localStorage.setItem('qv.backend', 'live');
    window.localStorage.setItem('qv.server', 'https://firm.example');
    fakeInternals.handle('auth_restore', restore);
    const screen = setup();
    await screen.launch();
    expect(screen.now()).toEqual(expected);
    expect(fakeInternals.argsOf('auth_restore')).toEqual([{ server: 'https://firm.example' }]);
    expect(fakeInternals.argsOf('api_meta')).toEqual([{ server: 'https://firm.example' }]);
  });

  it('stops at the update screen before restoring when the service wants a newer version', async () => {
    window.localStorage.setItem('qv.backend', 'live');
    fakeInternals.handle('api_meta', () => ({ apiVersion: 1, minDesktopVersion: '0.2.0' }));
    const screen = setup();
    await screen.launch();
    expect(screen.kind()).toBe('update');
    expect(fakeInternals.argsOf('auth_restore')).toEqual([]);
  });

  it('lets a later decision win over an earlier one still restoring', async () => {
    window.localStorage.setItem('qv.backend', 'live');
    const slow = deferred();
    fakeInternals.handle('auth_restore', () => slow.promise);
    const screen = setup();
    const first = screen.launch();
    await settle();
    window.localStorage.removeItem('qv.backend');
    await screen.launch();
    slow.resolve(true);
    await first;
    expect(screen.kind()).toBe('signin');
  });
});

describe('the browser sign-in', () => {
  it('stores the server, waits, and on success goes live with an empty cache', async () => {
    const attempts = pendingSignIns();
    const screen = setup();
    const done = screen.signInWithBrowser('  https://firm.example  ');
    expect(screen.kind()).toBe('waiting');
    expect(fakeInternals.argsOf('auth_sign_in')).toEqual([{ server: 'https://firm.example' }]);
    attempts[0]!.resolve(null);
    await done;
    expect(screen.kind()).toBe('cases');
    expect(window.localStorage.getItem('qv.backend')).toBe('live');
    expect(screen.clearCache).toHaveBeenCalledOnce();
  });

  it.each([
    [{ status: 403, code: 'access_denied', message: 'Sign-in was cancelled.' }, 'Sign-in was cancelled.'],
    ['socket closed', SIGN_IN_FAILED],
  ])('shows the failure %j until the next attempt', async (reason, text) => {
    const attempts = pendingSignIns();
    const screen = setup();
    const done = screen.signInWithBrowser('');
    attempts[0]!.reject(reason);
    await done;
    expect(screen.now()).toEqual({ kind: 'signin', error: text });
    void screen.signInWithBrowser('');
    expect(screen.kind()).toBe('waiting');
    expect(window.localStorage.getItem('qv.backend')).toBeNull();
  });

  it('after Cancel still brings the list when the user finishes in the browser', async () => {
    const attempts = pendingSignIns();
    const screen = setup();
    const done = screen.signInWithBrowser('');
    screen.cancelSignIn();
    expect(screen.now()).toEqual({ kind: 'signin', error: null });
    attempts[0]!.resolve(null);
    await done;
    expect(screen.kind()).toBe('cases');
  });

  it('after Cancel says nothing when the abandoned attempt times out', async () => {
    const attempts = pendingSignIns();
    const screen = setup();
    const done = screen.signInWithBrowser('');
    screen.cancelSignIn();
    attempts[0]!.reject(TIMEOUT);
    await done;
    expect(screen.now()).toEqual({ kind: 'signin', error: null });
  });

  it('keeps a user who signed in with a second attempt on the list when the first times out', async () => {
    const attempts = pendingSignIns();
    const screen = setup();
    const first = screen.signInWithBrowser('');
    screen.cancelSignIn();
    const second = screen.signInWithBrowser('');
    attempts[1]!.resolve(null);
    await second;
    attempts[0]!.reject(TIMEOUT);
    await first;
    expect(screen.kind()).toBe('cases');
  });

  it('lets only the newest attempt decide', async () => {
    const attempts = pendingSignIns();
    const screen = setup();
    const first = screen.signInWithBrowser('');
    const second = screen.signInWithBrowser('');
    attempts[0]!.resolve(null);
    await first;
    expect(screen.kind()).toBe('waiting');
    attempts[1]!.reject(TIMEOUT);
    await second;
    expect(screen.now()).toEqual({ kind: 'signin', error: TIMEOUT.message });
  });

  it('is forgotten by a sign-out', async () => {
    const attempts = pendingSignIns();
    const screen = setup();
    const done = screen.signInWithBrowser('');
    screen.signOut();
    attempts[0]!.resolve(null);
    await done;
    expect(screen.kind()).toBe('signin');
    expect(window.localStorage.getItem('qv.backend')).toBeNull();
  });

  it('cannot start outside the program', async () => {
    fakeInternals.desktop = false;
    const screen = setup();
    await screen.signInWithBrowser('');
    expect(screen.kind()).toBe('checking');
  });
});

describe('the sample cases in the program', () => {
  it('list without a sign-in, and "Sign in" leads back to the sign-in screen', async () => {
    const screen = setup();
    await screen.launch();
    screen.openSample();
    expect(screen.kind()).toBe('cases');
    expect(window.localStorage.getItem('qv.backend')).toBe('sample');
    expect(screen.clearCache).toHaveBeenCalledOnce();
    screen.signOut();
    expect(screen.now()).toEqual({ kind: 'signin', error: null });
    expect(window.localStorage.getItem('qv.backend')).toBeNull();
    expect(fakeInternals.calls).toEqual([]);
  });

  it('give way to a cancelled sign-in that the user finishes in the browser', async () => {
    const attempts = pendingSignIns();
    const screen = setup();
    const done = screen.signInWithBrowser('');
    screen.cancelSignIn();
    screen.openSample();
    attempts[0]!.resolve(null);
    await done;
    expect(screen.kind()).toBe('cases');
    expect(window.localStorage.getItem('qv.backend')).toBe('live');
  });

  it('are not overturned by a launch still under way', async () => {
    window.localStorage.setItem('qv.backend', 'live');
    let restore!: (value: unknown) => void;
    fakeInternals.handle('auth_restore', () => new Promise((resolve) => (restore = resolve)));
    const screen = setup();
    const launched = screen.launch();
    await vi.waitFor(() => expect(fakeInternals.argsOf('auth_restore')).toHaveLength(1));
    screen.openSample();
    restore(false);
    await launched;
    expect(screen.kind()).toBe('cases');
  });
});

describe('signing out', () => {
  it('ends the live session and always signs out here, whatever the native side says', async () => {
    window.localStorage.setItem('qv.backend', 'live');
    fakeInternals.handle('auth_sign_out', () => Promise.reject({ code: 'network', message: 'Offline.' }));
    const screen = setup();
    screen.signOut();
    await settle();
    expect(fakeInternals.calls.map((call) => call.cmd)).toEqual(['auth_sign_out']);
    expect(window.localStorage.getItem('qv.backend')).toBeNull();
    expect(screen.clearCache).toHaveBeenCalledOnce();
    expect(screen.now()).toEqual({ kind: 'signin', error: null });
  });

  it('asks nothing of the native side over sample data, and in a browser shows the sample list', () => {
    const desktop = setup();
    desktop.signOut();
    expect(fakeInternals.calls).toEqual([]);
    fakeInternals.desktop = false;
    const browser = setup();
    browser.signOut();
    expect(browser.kind()).toBe('cases');
  });
});
