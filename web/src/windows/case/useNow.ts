import { useEffect, useState } from 'react';

export const TICK_MS = 5_000;

/** The time, refreshed every 5 seconds: enough for an age written in seconds and minutes. */
export function useNow(): number {
  const [now, setNow] = useState(() => Date.now());
  useEffect(() => {
    const timer = setInterval(() => setNow(Date.now()), TICK_MS);
    return () => clearInterval(timer);
  }, []);
  return now;
}
