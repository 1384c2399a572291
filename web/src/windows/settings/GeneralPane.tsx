// Settings of this computer: the theme, what opens at launch, notifications, and About.
import { useEffect, useState } from 'react';

import { setTheme, storedTheme, type Theme } from '../../shared/theme';
import { storedServer } from '../../service/auth';
import { currentBackendKind } from '../../service/backendChoice';
import { errorText } from '../../service/errors';
import {
  StorageKey,
  notificationsOn,
  onOtherWindowChange,
  readOpenAtLaunch,
  setNotificationsOn,
  writeOpenAtLaunch,
  type NotifyKind,
  type OpenAtLaunch,
} from '../../service/localSettings';
import { programVersion, updatesAvailable } from '../../service/updates';
import { showNotice } from '../../shared/notices';
import { CHECK_FAILED, checkForUpdates, showUpdateNotice } from '../cases/updates';
import { Row, Section } from './parts';
import { useOnce } from './useOnce';

/** The version this page was built as; the program's own answer replaces it. */
export const BUILT_IN_VERSION = '0.1.29';

const THEMES: ReadonlyArray<[Theme, string]> = [
  ['system', 'System'],
  ['light', 'Light'],
  ['dark', 'Dark'],
];

const STARTUP: ReadonlyArray<[OpenAtLaunch, string]> = [
  ['cases', 'Show the Cases window'],
  ['last', 'Reopen the last cases'],
];

const NOTIFY_HINT = "A system notification when Quorvane isn't the window in front.";

function Radios<T extends string>({
  name,
  label,
  choices,
  value,
  onChange,
}: {
  name: string;
  label: string;
  choices: ReadonlyArray<[T, string]>;
  value: T;
  onChange: (value: T) => void;
}) {
  return (
    <div className="choice-row" role="radiogroup" aria-label={label}>
      {choices.map(([key, label]) => (
        <label key={key}>
          <input type="radio" name={name} checked={value === key} onChange={() => onChange(key)} />
          {label}
        </label>
      ))}
    </div>
  );
}

function useTheme(): [Theme, (theme: Theme) => void] {
  const [theme, setShown] = useState<Theme>(storedTheme);
  useEffect(() => onOtherWindowChange(StorageKey.theme, () => setShown(storedTheme())), []);
  return [
    theme,
    (next) => {
      setTheme(next);
      setShown(next);
    },
  ];
}

function NotifySwitch({ kind, label }: { kind: NotifyKind; label: string }) {
  const [on, setOn] = useState(() => notificationsOn(kind));
  const key = kind === 'upload' ? StorageKey.notifyUploads : StorageKey.notifyAi;
  useEffect(() => onOtherWindowChange(key, () => setOn(notificationsOn(kind))), [key, kind]);
  return (
    <Row label={label} hint={NOTIFY_HINT}>
      <input
        type="checkbox"
        role="switch"
        className="switch"
        aria-label={label}
        checked={on}
        onChange={(event) => {
          setNotificationsOn(kind, event.target.checked);
          setOn(event.target.checked);
        }}
      />
    </Row>
  );
}

function useVersion(): string {
  const [version, setVersion] = useState(BUILT_IN_VERSION);
  useEffect(() => {
    let live = true;
    programVersion()
      .then((value) => live && typeof value === 'string' && value !== '' && setVersion(value))
      .catch(() => undefined);
    return () => {
      live = false;
    };
  }, []);
  return version;
}

export async function checkNow(): Promise<void> {
  try {
    const found = await checkForUpdates();
    if (found) showUpdateNotice(found.version);
    else showNotice('Quorvane is up to date');
  } catch (error) {
    showNotice(errorText(error, CHECK_FAILED), { tone: 'error' });
  }
}

export function GeneralPane() {
  const [theme, chooseTheme] = useTheme();
  const [startup, setStartup] = useState(readOpenAtLaunch);
  const version = useVersion();
  const check = useOnce();
  const live = currentBackendKind() === 'live';

  return (
    <div className="settings-pane">
      <Section title="Appearance">
        <Radios name="theme" label="Appearance" choices={THEMES} value={theme} onChange={chooseTheme} />
      </Section>
      <Section title="Startup">
        <Row label="When Quorvane opens" hint="Kept on this computer only.">
          <Radios
            name="startup"
            label="When Quorvane opens"
            choices={STARTUP}
            value={startup}
            onChange={(value) => {
              writeOpenAtLaunch(value);
              setStartup(value);
            }}
          />
        </Row>
      </Section>
      <Section title="Notifications">
        <NotifySwitch kind="upload" label="Uploads finished" />
        <NotifySwitch kind="ai" label="AI runs finished" />
      </Section>
      <Section title="About">
        <Row label="Server" hint="To use a different server, sign out (File › Sign Out) and sign in again.">
          {live ? <span className="selectable">{storedServer()}</span> : <span className="pill amber">Sample case</span>}
        </Row>
        <Row label="Version">
          <span className="selectable" data-testid="app-version">
            {version}
          </span>
        </Row>
        <Row label="Updates">
          <button type="button" className="btn" disabled={!updatesAvailable() || check.busy} onClick={() => void check.run(checkNow)}>
            Check for Updates
          </button>
        </Row>
      </Section>
    </div>
  );
}
