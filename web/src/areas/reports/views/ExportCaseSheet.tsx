// The Export Case sheet: the originals of the case sized into ZIP parts, saved one after another
// into a folder the user chooses.
import { useQuery } from '@tanstack/react-query';
import { FolderOpen } from 'lucide-react';
import { useState } from 'react';

import { currentBackendKind } from '../../../service/backendChoice';
import type { ExportManifest } from '../../../service/contract';
import { errorText } from '../../../service/errors';
import { chooseFolder } from '../../../service/files';
import { queries } from '../../../service/queryKeys';
import { formatNumber, formatSize } from '../../../shared/format/format';
import { Pill } from '../../../shared/Pill';
import { Sheet } from '../../../shared/Sheet';
import type { SheetSlotProps } from '../../registry/caseSlots';
import { exportCase } from '../actions';
import { reportsQueries } from '../data';
import './reports.css';

export function partsText(count: number): string {
  return `${count} ZIP ${count === 1 ? 'file' : 'files'} · up to 250 MB each`;
}

export function partRangeText(part: ExportManifest['parts'][number]): string {
  return part.documents > 1 ? `${part.first} – ${part.last} · ${formatNumber(part.documents)}` : `${part.first} · 1`;
}

export function ExportCaseSheet({ matterId, onClose }: SheetSlotProps) {
  const matter = useQuery(queries.matter(matterId));
  const allowed = matter.data?.capabilities.includes('evidence.download') ?? false;
  const manifest = useQuery({ ...reportsQueries.manifest(matterId), enabled: allowed });
  const live = currentBackendKind() === 'live';
  const [folder, setFolder] = useState<string | null>(null);
  const [part, setPart] = useState<number | null>(null);
  const data = manifest.data;
  const count = data?.parts.length ?? 0;
  const canExport = live && allowed && folder !== null && count > 0 && part === null;

  const run = async () => {
    if (!data || !folder || !matter.data) return;
    const done = await exportCase({ id: matterId, name: matter.data.name }, data, folder, setPart);
    setPart(null);
    if (done) onClose();
  };

  let body;
  if (!matter.data) body = <p className="rp-muted">{matter.isError ? 'Can’t open this case' : 'Opening…'}</p>;
  else if (!allowed) body = <p className="rp-muted">Your role can’t export originals</p>;
  else if (manifest.isError && !data) body = <p className="rp-muted">{errorText(manifest.error, 'Can’t size the export')}</p>;
  else if (!data) body = <p className="rp-muted">Sizing the export…</p>;
  else
    body = (
      <>
        <dl className="rp-export-rows">
          <div><dt>Originals</dt><dd>{`${formatNumber(data.documents)} · ${formatSize(data.bytes)}`}</dd></div>
          <div><dt>Parts</dt><dd>{partsText(count)}</dd></div>
          <div><dt>Index</dt><dd>index.csv in part 1 · code, part, SHA-256</dd></div>
          <div><dt>Left out</dt><dd>{data.firmDrive.count > 0 ? `${formatNumber(data.firmDrive.count)} on the firm drive, not uploaded` : 'None'}</dd></div>
          <div><dt>Reports</dt><dd>Not included</dd></div>
          <div>
            <dt>Folder</dt>
            <dd className="rp-folder">
              {live ? (
                <>
                  <span className="rp-folder-path selectable">{folder ?? 'No folder chosen'}</span>
                  <button type="button" className="btn" disabled={part !== null} onClick={() => void chooseFolder().then((dir) => dir && setFolder(dir))}>
                    <FolderOpen aria-hidden />
                    Choose Folder…
                  </button>
                </>
              ) : (
                <Pill tone="slate">Live only</Pill>
              )}
            </dd>
          </div>
        </dl>
        {count > 0 && (
          <table className="rp-parts">
            <tbody>
              {data.parts.map((row) => (
                <tr key={row.part}>
                  <td>{`${row.part} of ${count}`}</td>
                  <td>{partRangeText(row)}</td>
                  <td className="num">{formatSize(row.bytes)}</td>
                </tr>
              ))}
            </tbody>
          </table>
        )}
      </>
    );

  return (
    <Sheet
      title="Export Case"
      width={560}
      submitLabel={part !== null ? `Part ${part} of ${count}…` : 'Export'}
      canSubmit={canExport}
      onCancel={() => part === null && onClose()}
      onSubmit={() => void run()}
    >
      {body}
    </Sheet>
  );
}
