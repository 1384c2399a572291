// The computers signed in to this account, and signing them out.
import { useQuery } from '@tanstack/react-query';
import { Laptop } from 'lucide-react';
import { useState } from 'react';

import type { Device } from '../../service/contract';
import { isMac } from '../../service/menu';
import { ConfirmSheet } from '../../shared/ConfirmSheet';
import { formatDateTime } from '../../shared/format/format';
import { signOutOne, signOutOthers } from './actions';
import { settingsQueries } from './data';
import { PaneState, Section } from './parts';
import { orderDevices, platformLabel, signOutOthersQuestion } from './rules';
import { useOnce } from './useOnce';

type Asking = { kind: 'others'; count: number } | { kind: 'one'; device: Device };

export function DevicesPane() {
  const devices = useQuery(settingsQueries.devices());
  const [asking, setAsking] = useState<Asking | null>(null);
  const action = useOnce();
  if (devices.isError) return <PaneState>Couldn’t load your devices</PaneState>;
  if (!devices.data) return null;
  const list = orderDevices(devices.data);
  const others = list.filter((device) => !device.current).length;

  const confirm = () =>
    action.run(async () => {
      if (!asking) return;
      if (asking.kind === 'others') await signOutOthers();
      else await signOutOne(asking.device.id, asking.device.deviceName);
      // A failure has shown its notice; the question closes either way.
      setAsking(null);
    });

  return (
    <div className="settings-pane">
      <Section
        title={`Signed-in devices · ${list.length}`}
        actions={
          others > 0 && (
            <button type="button" className="btn danger" onClick={() => setAsking({ kind: 'others', count: others })}>
              Sign Out All Other Devices
            </button>
          )
        }
      >
        <ul className="device-list">
          {list.map((device) => (
            <DeviceRow key={device.id} device={device} onSignOut={() => setAsking({ kind: 'one', device })} />
          ))}
        </ul>
      </Section>
      {asking && (
        <ConfirmSheet
          title={asking.kind === 'others' ? signOutOthersQuestion(asking.count) : `Sign out ${asking.device.deviceName}?`}
          confirmLabel="Sign Out"
          busy={action.busy}
          onCancel={() => setAsking(null)}
          onConfirm={() => void confirm()}
        >
          {null}
        </ConfirmSheet>
      )}
    </div>
  );
}

function WindowsIcon() {
  return (
    <svg className="device-icon" width="20" height="20" viewBox="0 0 20 20" aria-hidden fill="currentColor">
      <rect x="2" y="2" width="7.5" height="7.5" />
      <rect x="10.5" y="2" width="7.5" height="7.5" />
      <rect x="2" y="10.5" width="7.5" height="7.5" />
      <rect x="10.5" y="10.5" width="7.5" height="7.5" />
    </svg>
  );
}

function DeviceRow({ device, onSignOut }: { device: Device; onSignOut: () => void }) {
  return (
    <li className="device-row" data-device={device.id}>
      {device.platform === 'windows' ? <WindowsIcon /> : <Laptop size={20} aria-hidden className="device-icon" />}
      <div className="device-text">
        <div className="device-name">
          <span className="selectable">{device.deviceName}</span>
          {device.current && <span className="pill brand">{isMac() ? 'This Mac' : 'This computer'}</span>}
        </div>
        <div className="device-sub selectable">
          {platformLabel(device.platform)}
          {device.ip ? ` · ${device.ip}` : ''}
        </div>
      </div>
      <div className="device-times">
        <span>Last used {formatDateTime(device.lastUsedAt)}</span>
        <span>Signed in {formatDateTime(device.createdAt)}</span>
      </div>
      {!device.current && (
        <button type="button" className="btn" onClick={onSignOut}>
          Sign Out
        </button>
      )}
    </li>
  );
}
