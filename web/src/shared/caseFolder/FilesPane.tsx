import { useMutation, useQuery, useQueryClient } from '@tanstack/react-query';
import type { ReactNode } from 'react';

import type { FilesSettings, FilesSettingsEditBody, MatterSummary } from '../../service/contract';
import { errorText } from '../../service/errors';
import { localFilesAvailable } from '../../service/files';
import { queries, queryKeys } from '../../service/queryKeys';
import { FieldHint, Select } from '../fields';
import { formatSize } from '../format/format';
import { showNotice } from '../notices';
import { chooseCaseFolder, saveFilesSettings, setCaseFolder } from './caseFolder';
import { caseFolderQueries, useCaseFolder } from './queries';
import './caseFolder.css';

export const SETTINGS_POLL_MS = 30_000;

export interface FilesPaneProps {
  /** The page's matter; without one the pane works on the first open case. */
  matterId: string | null;
}

/** Settings › Files: this computer's case folders and the firm's rules for files. */
export function FilesPane({ matterId }: FilesPaneProps) {
  const matters = useQuery(queries.matters());
  const open = (matters.data ?? []).filter((matter) => matter.closedAt === null);
  const current = matterId ?? open[0]?.id ?? null;

  return (
    <div className="files-pane">
      <section>
        <h2>Case folders on this computer</h2>
        {matters.isSuccess && open.length === 0 ? (
          <p>No open cases</p>
        ) : (
          <div className="folder-list">
            {open.map((matter) => (
              <FolderRow key={matter.id} matter={matter} current={matter.id === current} />
            ))}
          </div>
        )}
      </section>
      {current !== null && <FirmRules matterId={current} />}
    </div>
  );
}

function FolderRow({ matter, current }: { matter: MatterSummary; current: boolean }) {
  const folder = useCaseFolder(matter.id);
  const status = useQuery({ ...caseFolderQueries.status(folder ?? '', SETTINGS_POLL_MS), enabled: folder !== null });
  return (
    <div className={current ? 'folder-case current' : 'folder-case'} aria-current={current || undefined}>
      <div className="folder-text">
        <span>{matter.name}</span>
        <span className="folder-path selectable" title={folder ?? undefined}>
          {folder ?? 'Not set on this computer'}
        </span>
      </div>
      {folder !== null && status.data && (
        <span className={status.data.online ? 'pill green' : 'pill red'}>
          {status.data.online ? `Online · ${formatSize(status.data.bytes)}` : 'Offline'}
        </span>
      )}
      <button type="button" className="btn" disabled={!localFilesAvailable()} onClick={() => void chooseCaseFolder(matter.id)}>
        Choose…
      </button>
      {folder !== null && (
        <button type="button" className="btn" onClick={() => setCaseFolder(matter.id, null)}>
          Clear
        </button>
      )}
    </div>
  );
}

const LOCATION_CHOICES = [
  ['FIRM_DRIVE', 'Firm drive'],
  ['QUORVANE', 'Quorvane'],
  ['ASK', 'Ask each time'],
] as const;

const CHECK_CHOICES = [
  { value: 'OPEN', label: 'Every time a file opens' },
  { value: 'DAILY', label: 'Once a day' },
];

function FirmRules({ matterId }: { matterId: string }) {
  const client = useQueryClient();
  const settings = useQuery(caseFolderQueries.filesSettings(matterId));
  const matter = useQuery(queries.matter(matterId));
  const manages = (matter.data?.capabilities ?? []).includes('firm.manage');
  const save = useMutation({
    mutationFn: (changes: FilesSettingsEditBody) => saveFilesSettings(matterId, changes),
    onSuccess: (answer) => {
      client.setQueryData(queryKeys.filesSettings(matterId), answer);
      void client.invalidateQueries({ queryKey: ['files-settings'] });
      showNotice('Saved for the firm');
    },
    onError: (error) => showNotice(errorText(error), { tone: 'error' }),
  });
  if (!settings.data) return null;
  const value = settings.data;
  const change = (changes: FilesSettingsEditBody) => save.mutate(changes);
  const dependent = !manages || !value.allowFirmDrive;

  return (
    <section>
      <div className="section-head">
        <h2>For the firm</h2>
        {!manages && <span className="pill slate">Set by an administrator</span>}
      </div>
      <Setting label="Keep files on the firm drive" hint="Off: every file is uploaded to Quorvane.">
        <Switch
          label="Keep files on the firm drive"
          on={value.allowFirmDrive}
          disabled={!manages}
          onChange={(on) => change({ allowFirmDrive: on })}
        />
      </Setting>
      <Setting label="New files go to">
        <LocationRadios
          name="default-location"
          value={value.defaultFileLocation}
          disabled={dependent}
          onChange={(choice) => change({ defaultFileLocation: choice })}
        />
      </Setting>
      <Setting label="Composer drafts save to">
        <LocationRadios
          name="draft-location"
          value={value.composerDraftLocation}
          disabled={dependent}
          onChange={(choice) => change({ composerDraftLocation: choice })}
        />
      </Setting>
      <Setting
        label="AI can read firm-drive files"
        hint="When someone asks AI about a file on the firm drive, its text goes to Quorvane's servers with that one question and is not stored."
      >
        <Switch
          label="AI can read firm-drive files"
          on={value.aiOnLocalFiles}
          disabled={dependent}
          onChange={(on) => change({ aiOnLocalFiles: on })}
        />
      </Setting>
      <Setting label="Check fingerprints">
        <Select
          aria-label="Check fingerprints"
          style={{ width: 220 }}
          options={CHECK_CHOICES}
          value={value.fingerprintCheck}
          onChange={(event) => {
            if (manages) change({ fingerprintCheck: event.target.value as FilesSettings['fingerprintCheck'] });
          }}
        />
      </Setting>
    </section>
  );
}

function Setting({ label, hint, children }: { label: string; hint?: string; children: ReactNode }) {
  return (
    <div className="setting-row">
      <span className="setting-label">
        {label}
        {hint && <FieldHint hint={hint} />}
      </span>
      {children}
    </div>
  );
}

interface SwitchProps {
  label: string;
  on: boolean;
  disabled: boolean;
  onChange: (on: boolean) => void;
}

function Switch({ label, on, disabled, onChange }: SwitchProps) {
  return (
    <input
      type="checkbox"
      role="switch"
      className="switch"
      aria-label={label}
      checked={on}
      disabled={disabled}
      onChange={(event) => onChange(event.target.checked)}
    />
  );
}

type LocationChoice = FilesSettings['defaultFileLocation'];

interface LocationRadiosProps {
  name: string;
  value: LocationChoice;
  disabled: boolean;
  onChange: (choice: LocationChoice) => void;
}

function LocationRadios({ name, value, disabled, onChange }: LocationRadiosProps) {
  return (
    <div className="choice-row" role="radiogroup">
      {LOCATION_CHOICES.map(([choice, label]) => (
        <label key={choice}>
          <input
            type="radio"
            name={name}
            checked={value === choice}
            disabled={disabled}
            onChange={() => onChange(choice)}
          />
          {label}
        </label>
      ))}
    </div>
  );
}
