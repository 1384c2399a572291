// What every tab of the Time area shares: who the user is, the running timer and the period.
import { useQuery } from '@tanstack/react-query';
import { useEffect, useMemo, useState } from 'react';

import type { AreaContext } from '../../../shared/viewContext/context';
import { queries } from '../../../service/queryKeys';
import { DateInput } from '../../../shared/fields';
import { useStore } from '../../../shared/valueStore';
import { startTimerAction, stopTimerAction } from '../actions';
import { addDays, dayOf, formatElapsed, mayRecord, type Gate } from '../model';
import { runningTimerStore } from '../timer';

export function useGate(context: AreaContext): Gate {
  const me = useQuery(queries.me());
  const userId = (me.data as { id?: string } | undefined)?.id ?? null;
  return useMemo(() => ({ can: context.can, readOnly: context.readOnly, userId }), [context.can, context.readOnly, userId]);
}

/** The time now, refreshed every `ms`. */
export function useNow(ms: number): number {
  const [now, setNow] = useState(() => Date.now());
  useEffect(() => {
    const id = setInterval(() => setNow(Date.now()), ms);
    return () => clearInterval(id);
  }, [ms]);
  return now;
}

export function today(): string {
  return dayOf(new Date());
}

export interface Period {
  from: string;
  to: string;
}

/** The last seven days up to today. */
export function lastWeek(): Period {
  const to = today();
  return { from: addDays(to, -6), to };
}

export function PeriodPicker({ period, onChange }: { period: Period; onChange: (period: Period) => void }) {
  return (
    <span className="time-period">
      <DateInput
        aria-label="From"
        value={period.from}
        max={period.to}
        onChange={(event) => event.target.value && onChange({ ...period, from: event.target.value })}
      />
      <span className="time-muted">to</span>
      <DateInput
        aria-label="To"
        value={period.to}
        min={period.from}
        onChange={(event) => event.target.value && onChange({ ...period, to: event.target.value })}
      />
    </span>
  );
}

/** The running timer with Stop, else a box and Start. */
export function TimerControl({ matterId, gate }: { matterId: string; gate: Gate }) {
  const timer = useStore(runningTimerStore);
  const [text, setText] = useState('');
  const [busy, setBusy] = useState(false);
  const now = useNow(1000);
  if (!mayRecord(gate)) return null;
  if (timer) {
    const other = timer.matterId !== matterId;
    return (
      <span className="time-timer" title={timer.narrative}>
        <span className="dot brand" aria-hidden />
        <span className="time-elapsed">{formatElapsed(now - Date.parse(timer.startedAt))}</span>
        <span className="time-timer-text">{other ? 'Another case' : timer.narrative}</span>
        <button
          type="button"
          className="btn danger"
          disabled={busy}
          onClick={() => {
            setBusy(true);
            void stopTimerAction().finally(() => setBusy(false));
          }}
        >
          Stop
        </button>
      </span>
    );
  }
  const start = () => {
    if (busy) return;
    setBusy(true);
    void startTimerAction(matterId, text)
      .then((started) => started && setText(''))
      .finally(() => setBusy(false));
  };
  return (
    <span className="time-timer">
      <input
        className="input time-timer-input"
        placeholder="Timer"
        aria-label="What the timer is for"
        value={text}
        spellCheck={false}
        autoComplete="off"
        onChange={(event) => setText(event.target.value)}
        onKeyDown={(event) => {
          if (event.key === 'Enter') start();
        }}
      />
      <button type="button" className="btn" disabled={busy} onClick={start}>
        Start
      </button>
    </span>
  );
}
