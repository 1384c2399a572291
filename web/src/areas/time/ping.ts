// The activity ping: while the user works in the case window the service is told which screen
// they are on, and captures time from it. It goes once when the window opens and then every two
// minutes, and only while the page is seen, has the keyboard and was used in the last five.
import { MINUTE_MS } from '../../shared/time';

export const PING_EVERY_MS = 2 * MINUTE_MS;
export const IDLE_AFTER_MS = 5 * MINUTE_MS;
export const ACTIVITY_EVENTS = ['pointerdown', 'keydown', 'wheel', 'pointermove'] as const;

export interface PingWorld {
  now(): number;
  visible(): boolean;
  focused(): boolean;
  screen(): string | null;
  send(screen: string): void;
  every(ms: number, tick: () => void): () => void;
  onActivity(note: () => void): () => void;
  /** The window took the focus or shows another screen: what may let the opening ping go. */
  onReady(note: () => void): () => void;
}

/** Starts the pings; answers the stop. The opening counts as activity, or the first would never go. */
export function startPresencePing(world: PingWorld): () => void {
  let lastActivity = world.now();
  let opened = false;
  const tick = () => {
    const screen = world.screen();
    if (!world.visible() || !world.focused() || !screen) return;
    if (world.now() - lastActivity > IDLE_AFTER_MS) return;
    world.send(screen);
    opened = true;
  };
  const stopActivity = world.onActivity(() => {
    lastActivity = world.now();
  });
  tick();
  // A window opens before it has the focus or shows its first tab; the opening ping goes as soon
  // as both are there rather than two minutes later.
  const stopReady = world.onReady(() => {
    if (!opened) tick();
  });
  const stopTicks = world.every(PING_EVERY_MS, tick);
  return () => {
    stopActivity();
    stopReady();
    stopTicks();
  };
}

/** The page's own world: its clock, visibility, focus and events. */
export function browserPingWorld(
  screen: () => string | null,
  send: (screen: string) => void,
  onScreen: (note: () => void) => () => void,
): PingWorld {
  return {
    now: () => Date.now(),
    visible: () => document.visibilityState === 'visible',
    focused: () => document.hasFocus(),
    screen,
    send,
    every(ms, tick) {
      const id = setInterval(tick, ms);
      return () => clearInterval(id);
    },
    onActivity(note) {
      for (const name of ACTIVITY_EVENTS) window.addEventListener(name, note, { capture: true, passive: true });
      return () => {
        for (const name of ACTIVITY_EVENTS) window.removeEventListener(name, note, { capture: true });
      };
    },
    onReady(note) {
      window.addEventListener('focus', note);
      const stopScreen = onScreen(note);
      return () => {
        window.removeEventListener('focus', note);
        stopScreen();
      };
    },
  };
}

export function timeZoneName(): string {
  try {
    return Intl.DateTimeFormat().resolvedOptions().timeZone ?? '';
  } catch {
    return '';
  }
}
