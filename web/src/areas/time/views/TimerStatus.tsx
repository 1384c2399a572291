// The case window's status bar: this case's running timer, and the activity ping that goes
// out as long as the window is open.
import { useQuery } from '@tanstack/react-query';
import { useEffect } from 'react';

import type { AreaContext } from '../../../shared/viewContext/context';
import { caseScreenStore } from '../../../shared/caseWindow/screen';
import { useStore } from '../../../shared/valueStore';
import { stopTimerAction } from '../actions';
import { sendPing, timeQueries, timerPingsService } from '../data';
import { formatElapsed, mayRecord } from '../model';
import { browserPingWorld, startPresencePing, timeZoneName } from '../ping';
import { noteTimerRead, runningTimerStore } from '../timer';
import { useNow } from './common';
import './time.css';

function usePresencePing(matterId: string): void {
  useEffect(() => {
    if (!timerPingsService()) return;
    return startPresencePing(
      browserPingWorld(
        () => caseScreenStore.get(),
        (screen) => void sendPing(matterId, screen, timeZoneName()),
        (note) => caseScreenStore.subscribe(note),
      ),
    );
  }, [matterId]);
}

function RunningTimer({ matterId, context }: { matterId: string; context: AreaContext }) {
  const timer = useStore(runningTimerStore);
  const now = useNow(1000);
  if (!timer || timer.matterId !== matterId) return null;
  const gate = { can: context.can, readOnly: context.readOnly, userId: null };
  return (
    <span className="status-item time-status" title={timer.narrative}>
      <span className="dot brand" aria-hidden />
      <span className="time-elapsed">{formatElapsed(now - Date.parse(timer.startedAt))}</span>
      <span className="status-text">{timer.narrative}</span>
      {mayRecord(gate) && (
        <button type="button" className="btn danger time-status-stop" onClick={() => void stopTimerAction()}>
          Stop
        </button>
      )}
    </span>
  );
}

/** One read as the window opens, so a timer left running shows before the Time area is. */
function useTimerAtOpen(matterId: string, enabled: boolean): void {
  const timer = useQuery({ ...timeQueries.timer(matterId), refetchInterval: false, enabled });
  useEffect(() => {
    if (timer.data) noteTimerRead(matterId, timer.data.entry);
  }, [timer.data, matterId]);
}

export function TimerStatus({ matterId, context }: { matterId: string; context: AreaContext }) {
  usePresencePing(matterId);
  useTimerAtOpen(matterId, context.can('time.record'));
  return <RunningTimer matterId={matterId} context={context} />;
}
