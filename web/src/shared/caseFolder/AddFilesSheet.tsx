import { useQuery } from '@tanstack/react-query';
import { Info } from 'lucide-react';
import { useState } from 'react';

import { localFilesAvailable } from '../../service/files';
import { Field, FieldGrid, TextInput } from '../fields';
import { Sheet } from '../Sheet';
import { enqueueUploads, fileName } from '../uploads/uploadQueue';
import { chooseCaseFolder } from './caseFolder';
import { caseFolderQueries, useCaseFolder } from './queries';
import './caseFolder.css';

const LISTED = 8;
const KEEP_ON_HINT =
  "Firm drive: the files stay on the firm's own drive and only their record goes to Quorvane. They can be uploaded later.";

type KeepOn = 'drive' | 'upload' | null;

export interface AddFilesSheetProps {
  matterId: string;
  /** Local paths, from a drop on the window or the file dialog. */
  files: readonly string[];
  onClose: () => void;
}

/** Describes a batch of files and hands it to the upload queue, kept on the firm drive or uploaded. */
export function AddFilesSheet({ matterId, files, onClose }: AddFilesSheetProps) {
  const settings = useQuery(caseFolderQueries.filesSettings(matterId));
  const folder = useCaseFolder(matterId);
  const [custodian, setCustodian] = useState('');
  const [source, setSource] = useState('');
  const [chosen, setChosen] = useState<KeepOn | undefined>(undefined);

  const driveOffered = localFilesAvailable() && settings.data?.allowFirmDrive === true;
  const initial: KeepOn = !driveOffered
    ? 'upload'
    : settings.data?.defaultFileLocation === 'FIRM_DRIVE'
      ? 'drive'
      : settings.data?.defaultFileLocation === 'ASK'
        ? null
        : 'upload';
  const keepOn = driveOffered ? (chosen === undefined ? initial : chosen) : 'upload';
  const canSubmit = keepOn === 'upload' || (keepOn === 'drive' && folder !== null);

  const submit = () => {
    enqueueUploads(matterId, files, { custodian, source }, keepOn === 'drive' ? 'drive' : 'upload');
    onClose();
  };

  return (
    <Sheet
      title={files.length === 1 ? 'Add 1 file to evidence' : `Add ${files.length} files to evidence`}
      submitLabel="Add"
      canSubmit={canSubmit}
      onCancel={onClose}
      onSubmit={submit}
    >
      <ul className="add-files-list">
        {files.slice(0, LISTED).map((file, at) => (
          <li key={at}>{fileName(file)}</li>
        ))}
        {files.length > LISTED && <li>and {files.length - LISTED} more</li>}
      </ul>
      <FieldGrid>
        <Field label="Custodian" hint="Whose files these were when collected.">
          <TextInput value={custodian} onChange={(event) => setCustodian(event.target.value)} />
        </Field>
        <Field label="Source" hint="Where they came from: a production, a client's laptop, an email account.">
          <TextInput value={source} onChange={(event) => setSource(event.target.value)} />
        </Field>
      </FieldGrid>
      {driveOffered && (
        <div className="form-field wide" role="radiogroup" aria-label="Keep on">
          <span className="form-label">
            Keep on
            <span className="form-hint" title={KEEP_ON_HINT} aria-label={KEEP_ON_HINT}>
              <Info size={12} aria-hidden />
            </span>
          </span>
          <div className="choice-row">
            <label>
              <input type="radio" name="keep-on" checked={keepOn === 'drive'} onChange={() => setChosen('drive')} />
              Firm drive
            </label>
            <label>
              <input type="radio" name="keep-on" checked={keepOn === 'upload'} onChange={() => setChosen('upload')} />
              Upload to Quorvane
            </label>
          </div>
        </div>
      )}
      {driveOffered && keepOn === 'drive' && folder === null && (
        <div className="folder-row">
          <span className="form-label">Case folder</span>
          <span>Not set on this computer</span>
          <button type="button" className="btn" onClick={() => void chooseCaseFolder(matterId)}>
            Choose…
          </button>
        </div>
      )}
    </Sheet>
  );
}
