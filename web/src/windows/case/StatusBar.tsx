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

export function StatusBar({ connection, syncedAt, now, uploads, timer, drive, tabStatus, role }: StatusBarProps) {
  const { label, tone } = CONNECTION[connection];
  return (
    <footer className="statusbar">
      <span className="status-item">
        <span className={`dot ${tone}`} aria-hidden />
        {label}
      </span>
      {syncedAt > 0 && <span className="status-item">Synced {formatAge(now - syncedAt)}</span>}
      {uploads}
      {timer}
      <span className="spacer" />
      {drive}
      {tabStatus && <span className="status-item">{tabStatus}</span>}
      {role && <span className="status-item">{roleLabel(role)}</span>}
    </footer>
  );
}
