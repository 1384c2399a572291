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
}

/** Starts the pings; answers the stop. The opening counts as activity, or the first would never go. */
export function startPresencePing(world: PingWorld): () => void {
  let lastActivity = world.now();
  const tick = () => {
    const screen = world.screen();
    if (!world.visible() || !world.focused() || !screen) return;
    if (world.now() - lastActivity > IDLE_AFTER_MS) return;
    world.send(screen);
  };
  const stopActivity = world.onActivity(() => {
    lastActivity = world.now();
  });
  tick();
  const stopTicks = world.every(PING_EVERY_MS, tick);
  return () => {
    stopActivity();
    stopTicks();
  };
}

/** The page's own world: its clock, visibility, focus and events. */
export function browserPingWorld(screen: () => string | null, send: (screen: string) => void): PingWorld {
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
  };
}

export function timeZoneName(): string {
  try {
    return Intl.DateTimeFormat().resolvedOptions().timeZone ?? '';
  } catch {
    return '';
  }
}
