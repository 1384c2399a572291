import type { ReactNode } from 'react';

import { formatAge, roleLabel } from '../../shared/format/format';
import { useStore, type ValueStore } from '../../shared/valueStore';
import { useNow } from './useNow';

export type Connection = 'sample' | 'connected' | 'offline';

export interface StatusBarProps {
  connection: Connection;
  /** When the case detail was last read, in milliseconds since the epoch. */
  syncedAt: number;
  uploads?: ReactNode;
  timer?: ReactNode;
  drive?: ReactNode;
  /** The shown tab's own status (`TabStatus`). */
  tabStatus?: ReactNode;
  role: string | null;
}

const CONNECTION: Record<Connection, { label: string; tone: string }> = {
  sample: { label: 'Sample case', tone: 'amber' },
  connected: { label: 'Connected', tone: 'green' },
  offline: { label: 'Offline', tone: 'red' },
};

/** A status that gives way to the others when the bar is narrow, whole in its tooltip. */
function StatusText({ text }: { text: string }) {
  return (
    <span className="status-item" title={text}>
      <span className="status-text">{text}</span>
    </span>
  );
}

// The age is the only thing on the bar that moves with the clock: its tick redraws it alone.
function SyncedText({ syncedAt }: { syncedAt: number }) {
  const now = useNow();
  return <StatusText text={`Synced ${formatAge(now - syncedAt)}`} />;
}

/** The status text the shown tab last gave, followed here rather than by the window. */
export function TabStatus({ texts, active }: { texts: ValueStore<Readonly<Record<string, string>>>; active: string | null }) {
  const text = useStore(texts)[active ?? ''] ?? null;
  return text ? <StatusText text={text} /> : null;
}

export function StatusBar({ connection, syncedAt, uploads, timer, drive, tabStatus, role }: StatusBarProps) {
  const { label, tone } = CONNECTION[connection];
  return (
    <footer className="statusbar">
      <span className="status-item">
        <span className={`dot ${tone}`} aria-hidden />
        <span className="status-text">{label}</span>
      </span>
      {syncedAt > 0 && <SyncedText syncedAt={syncedAt} />}
      {uploads}
      {timer}
      <span className="spacer" />
      {drive}
      {tabStatus}
      {role && <StatusText text={roleLabel(role)} />}
    </footer>
  );
}
