import type { ReactNode } from 'react';

import { formatAge, roleLabel } from '../../shared/format/format';

export type Connection = 'sample' | 'connected' | 'offline';

export interface StatusBarProps {
  connection: Connection;
  /** When the case detail was last read, in milliseconds since the epoch. */
  syncedAt: number;
  now: number;
  uploads?: ReactNode;
  timer?: ReactNode;
  drive?: ReactNode;
  tabStatus: string | null;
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

export function StatusBar({ connection, syncedAt, now, uploads, timer, drive, tabStatus, role }: StatusBarProps) {
  const { label, tone } = CONNECTION[connection];
  return (
    <footer className="statusbar">
      <span className="status-item">
        <span className={`dot ${tone}`} aria-hidden />
        <span className="status-text">{label}</span>
      </span>
      {syncedAt > 0 && <StatusText text={`Synced ${formatAge(now - syncedAt)}`} />}
      {uploads}
      {timer}
      <span className="spacer" />
      {drive}
      {tabStatus && <StatusText text={tabStatus} />}
      {role && <StatusText text={roleLabel(role)} />}
    </footer>
  );
}
