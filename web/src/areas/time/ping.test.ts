import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

import { MINUTE_MS } from '../../shared/time';
import { PING_EVERY_MS, startPresencePing, type PingWorld } from './ping';

function world() {
  const state = { visible: true, focused: true, screen: 'Time' as string | null, sent: [] as string[] };
  let note: () => void = () => undefined;
  let ready: () => void = () => undefined;
  const w: PingWorld = {
    now: () => Date.now(),
    visible: () => state.visible,
    focused: () => state.focused,
    screen: () => state.screen,
    send: (screen) => state.sent.push(screen),
    every(ms, tick) {
      const id = setInterval(tick, ms);
      return () => clearInterval(id);
    },
    onActivity(listener) {
      note = listener;
      return () => {
        note = () => undefined;
      };
    },
    onReady(listener) {
      ready = listener;
      return () => {
        ready = () => undefined;
      };
    },
  };
  return { state, w, act: () => note(), becomeReady: () => ready() };
}

describe('the activity ping', () => {
  beforeEach(() => {
    vi.useFakeTimers();
  });
  afterEach(() => vi.useRealTimers());

  it('goes once at the opening, then every two minutes while the user is active', () => {
    const { state, w, act } = world();
    const stop = startPresencePing(w);
    expect(state.sent).toEqual(['Time']);
    vi.advanceTimersByTime(PING_EVERY_MS);
    expect(state.sent).toHaveLength(2);
    act();
    vi.advanceTimersByTime(PING_EVERY_MS);
    expect(state.sent).toHaveLength(3);
    stop();
    vi.advanceTimersByTime(PING_EVERY_MS * 3);
    expect(state.sent).toHaveLength(3);
  });

  it.each([
    ['unfocused', (s: ReturnType<typeof world>['state']) => (s.focused = false)],
    ['hidden', (s: ReturnType<typeof world>['state']) => (s.visible = false)],
    ['without a tab', (s: ReturnType<typeof world>['state']) => (s.screen = null)],
  ])('sends nothing %s', (_name, change) => {
    const { state, w } = world();
    change(state);
    const stop = startPresencePing(w);
    vi.advanceTimersByTime(PING_EVERY_MS * 3);
    expect(state.sent).toEqual([]);
    stop();
  });

  it('sends the opening ping once the window has the focus and shows a tab, and only once', () => {
    const { state, w, becomeReady } = world();
    state.focused = false;
    state.screen = null;
    const stop = startPresencePing(w);
    state.focused = true;
    becomeReady();
    expect(state.sent).toEqual([]);
    state.screen = 'Overview';
    becomeReady();
    becomeReady();
    expect(state.sent).toEqual(['Overview']);
    vi.advanceTimersByTime(PING_EVERY_MS);
    expect(state.sent).toEqual(['Overview', 'Overview']);
    stop();
  });

  it('stops when idle for five minutes and goes again at the next tick after activity', () => {
    const { state, w, act } = world();
    const stop = startPresencePing(w);
    vi.advanceTimersByTime(PING_EVERY_MS * 2); // 4 min: both sent
    expect(state.sent).toHaveLength(3);
    vi.advanceTimersByTime(PING_EVERY_MS); // 6 min since the opening: idle
    vi.advanceTimersByTime(PING_EVERY_MS);
    expect(state.sent).toHaveLength(3);
    vi.advanceTimersByTime(MINUTE_MS);
    act();
    expect(state.sent).toHaveLength(3);
    vi.advanceTimersByTime(MINUTE_MS); // the next tick
    expect(state.sent).toHaveLength(4);
    stop();
  });
});
