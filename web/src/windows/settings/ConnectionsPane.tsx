// The firm's links to other systems: read every 20 seconds while the window is in front.
import { useQuery, useQueryClient } from '@tanstack/react-query';
import { Mail, Plug } from 'lucide-react';
import { useEffect, useState } from 'react';

import type { Integration } from '../../service/contract';
import { queryKeys } from '../../service/queryKeys';
import { isServicePagePath, openServicePage } from '../../service/windows';
import { FieldHint } from '../../shared/fields';
import { formatDateTime } from '../../shared/format/format';
import { settingsQueries } from './data';
import { PaneState, Section } from './parts';

export const CONNECTIONS_POLL_MS = 20_000;

export const INTEGRATION_DESCRIPTIONS: Readonly<Record<Integration['key'], string>> = {
  clio: 'Time, emails, deadlines and documents kept in step with linked Clio matters.',
  filevine: 'Billing items, emails, deadlines and documents kept in step with linked projects.',
  mycase: 'For firms on MyCase Advanced, with the firm’s own keys from MyCase support.',
  practicepanther: 'Time, emails, events and documents kept in step with linked matters.',
  smokeball: 'Fees, memos, events and documents kept in step with linked Smokeball matters.',
  mail: 'Your own mailbox. Each person connects their own.',
};

export function statusPill(integration: Pick<Integration, 'status' | 'available'>): { label: string; tone: string } {
  if (!integration.available) return { label: 'Not available yet', tone: 'slate' };
  if (integration.status === 'CONNECTED') return { label: 'Connected', tone: 'green' };
  if (integration.status === 'NEEDS_ATTENTION') return { label: 'Needs attention', tone: 'red' };
  return { label: 'Not connected', tone: 'slate' };
}

function useInFront(): boolean {
  const [inFront, setInFront] = useState(() => document.hasFocus());
  useEffect(() => {
    const on = () => setInFront(true);
    const off = () => setInFront(false);
    window.addEventListener('focus', on);
    window.addEventListener('blur', off);
    return () => {
      window.removeEventListener('focus', on);
      window.removeEventListener('blur', off);
    };
  }, []);
  return inFront;
}

export function ConnectionsPane() {
  const inFront = useInFront();
  const client = useQueryClient();
  const list = useQuery(settingsQueries.integrations(inFront ? CONNECTIONS_POLL_MS : false));
  useEffect(() => {
    const regained = () => void client.invalidateQueries({ queryKey: queryKeys.integrations() });
    window.addEventListener('focus', regained);
    return () => window.removeEventListener('focus', regained);
  }, [client]);

  return (
    <div className="settings-pane">
      <Section
        title="Connections"
        actions={
          <button type="button" className="btn" onClick={() => void openServicePage('/integrations').catch(() => undefined)}>
            All integrations…
          </button>
        }
      >
        {list.isError ? (
          <PaneState>Couldn’t read connections</PaneState>
        ) : !list.data ? (
          <PaneState>Loading…</PaneState>
        ) : (
          <ul className="integration-list">
            {list.data.map((integration) => (
              <IntegrationRow key={integration.key} integration={integration} />
            ))}
          </ul>
        )}
      </Section>
    </div>
  );
}

function IntegrationRow({ integration }: { integration: Integration }) {
  const pill = statusPill(integration);
  const description = INTEGRATION_DESCRIPTIONS[integration.key] ?? '';
  const Icon = integration.key === 'mail' ? Mail : Plug;
  const connect = integration.status === 'NOT_CONNECTED';
  // The service names the page; one that is not a page of the service opens nothing.
  const open = () => {
    if (isServicePagePath(integration.webPath)) void openServicePage(integration.webPath).catch(() => undefined);
  };
  return (
    <li className="integration-row" data-integration={integration.key} data-field>
      <Icon size={18} aria-hidden className="device-icon" />
      <div className="device-text">
        <div className="device-name">
          <span>{integration.name}</span>
          {description && <FieldHint hint={description} />}
        </div>
        <div className="device-sub selectable">
          {integration.account ?? '—'}
          {integration.lastSyncAt ? ` · Last sync ${formatDateTime(integration.lastSyncAt)}` : ''}
        </div>
      </div>
      <span className={`pill ${pill.tone}`}>{pill.label}</span>
      <button type="button" className="btn" disabled={!integration.available} onClick={open}>
        {connect ? 'Connect…' : 'Manage…'}
      </button>
    </li>
  );
}
