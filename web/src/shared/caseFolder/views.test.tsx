// @vitest-environment jsdom
import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { fireEvent, render, screen } from '@testing-library/react';
import type { ReactNode } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

import { fakeInternals } from '../../service/shell.fake';
import { driveKey, StorageKey } from '../../service/localSettings';
import { uploadStore } from '../uploads/uploadQueue';
import { AddFilesSheet } from './AddFilesSheet';
import { FirmDriveButton } from './FirmDriveButton';
import { FirmDriveViewer } from './FirmDriveViewer';

vi.mock('../../service/shell', async (real) => (await import('../../service/shell.fake')).mockShellModule(await real()));

const SETTINGS = {
  allowFirmDrive: true,
  defaultFileLocation: 'FIRM_DRIVE',
  composerDraftLocation: 'FIRM_DRIVE',
  aiOnLocalFiles: true,
  fingerprintCheck: 'OPEN',
  shareLabel: null,
};

function service(settings: object = SETTINGS): void {
  fakeInternals.handle('api_request', (args) => {
    const { path } = args as { path: string };
    if (path.endsWith('/files-settings')) return settings;
    return null;
  });
}

function wrap(children: ReactNode) {
  const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  return render(<QueryClientProvider client={client}>{children}</QueryClientProvider>);
}

beforeEach(() => {
  fakeInternals.reset();
  window.localStorage.setItem(StorageKey.backend, 'live');
});

afterEach(() => uploadStore.set([]));

describe('the firm-drive button', () => {
  it('asks to set up the drive and opens the Files settings for this case', async () => {
    service();
    fakeInternals.handle('open_prefs', () => null);
    wrap(<FirmDriveButton matterId="m1" />);
    fireEvent.click(await screen.findByRole('button', { name: 'Set up firm drive' }));
    expect(fakeInternals.argsOf('open_prefs')).toEqual([{ pane: 'files', matterId: 'm1' }]);
  });

  it.each([
    [true, 'Firm drive online'],
    [false, 'Firm drive offline'],
  ])('reports a mapped folder that is online: %s', async (online, label) => {
    service();
    window.localStorage.setItem(driveKey('m1'), '/cases/m1');
    fakeInternals.handle('drive_status', () => ({ online, writable: online, files: 0, bytes: 0 }));
    wrap(<FirmDriveButton matterId="m1" />);
    expect((await screen.findByRole('button', { name: label })).title).toBe('/cases/m1');
  });

  it('is not shown when the firm uploads every file', async () => {
    service({ ...SETTINGS, allowFirmDrive: false });
    const { container } = wrap(<FirmDriveButton matterId="m1" />);
    await vi.waitFor(() => expect(fakeInternals.argsOf('api_request')).toHaveLength(1));
    expect(container.childElementCount).toBe(0);
  });
});

describe('the add-files sheet', () => {
  const files = Array.from({ length: 10 }, (_, n) => `C:\\Users\\a\\scan${n}.pdf`);

  it('lists the first eight names and keeps the files on the drive once a folder is chosen', async () => {
    service();
    fakeInternals.handle('plugin:dialog|open', () => '/cases/m1');
    fakeInternals.handle('drive_add', () => new Promise(() => {}));
    const onClose = vi.fn();
    wrap(<AddFilesSheet matterId="m1" files={files} onClose={onClose} />);

    expect(screen.getByText('Add 10 files to evidence')).toBeTruthy();
    expect(screen.getByText('scan7.pdf')).toBeTruthy();
    expect(screen.queryByText('scan8.pdf')).toBeNull();
    expect(screen.getByText('and 2 more')).toBeTruthy();

    expect(await screen.findByText('Not set on this computer')).toBeTruthy();
    const add = screen.getByRole('button', { name: 'Add' }) as HTMLButtonElement;
    expect(add.disabled).toBe(true);
    fireEvent.click(screen.getByRole('button', { name: 'Choose…' }));
    await vi.waitFor(() => expect(add.disabled).toBe(false));

    fireEvent.change(screen.getAllByRole('textbox')[0]!, { target: { value: 'Ann' } });
    fireEvent.click(add);
    expect(onClose).toHaveBeenCalled();
    expect(uploadStore.get().map((item) => [item.mode, item.name, item.fields.custodian])[0]).toEqual(['drive', 'scan0.pdf', 'Ann']);
  });

  it.each([
    ['FIRM_DRIVE', true, false],
    ['QUORVANE', false, true],
    ['ASK', false, false],
  ])('starts with the firm’s choice %s', async (location, drive, upload) => {
    service({ ...SETTINGS, defaultFileLocation: location });
    window.localStorage.setItem(driveKey('m1'), '/cases/m1');
    wrap(<AddFilesSheet matterId="m1" files={['/a.pdf']} onClose={() => {}} />);
    const driveRadio = (await screen.findByRole('radio', { name: 'Firm drive' })) as HTMLInputElement;
    expect(driveRadio.checked).toBe(drive);
    expect((screen.getByRole('radio', { name: 'Upload to Quorvane' }) as HTMLInputElement).checked).toBe(upload);
    expect((screen.getByRole('button', { name: 'Add' }) as HTMLButtonElement).disabled).toBe(!drive && !upload);
  });

  it('uploads without offering the drive in a browser', () => {
    fakeInternals.desktop = false;
    wrap(<AddFilesSheet matterId="m1" files={['/a.pdf']} onClose={() => {}} />);
    expect(screen.getByText('Add 1 file to evidence')).toBeTruthy();
    expect(screen.queryByRole('radio')).toBeNull();
    fireEvent.click(screen.getByRole('button', { name: 'Add' }));
    expect(uploadStore.get().map((item) => item.mode)).toEqual(['upload']);
  });
});

describe('the firm-drive viewer', () => {
  const item = { id: 'ev1', path: 'Evidence/memo.docx', sha256: 'a'.repeat(64), uploadedAt: '2024-10-28T15:00:00.000Z' };

  function drive(found: string): void {
    window.localStorage.setItem(driveKey('m1'), '/cases/m1');
    fakeInternals
      .handle('drive_status', () => ({ online: true, writable: true, files: 1, bytes: 9 }))
      .handle('drive_allow', () => null)
      .handle('drive_fingerprint', () => found)
      .handle('drive_path', () => '/cases/m1/Evidence/memo.docx')
      .handle('drive_text', () => 'Line one\nLine two')
      .handle('api_request', () => null);
  }

  it('shows the text of a changed file under the fingerprint warning', async () => {
    drive('b'.repeat(64));
    wrap(<FirmDriveViewer matterId="m1" item={item} kind="office" page={1} zoom={100} samplePaper={<p>paper</p>} />);
    expect(screen.getByText('Checking the firm drive…')).toBeTruthy();
    expect(await screen.findByText('Fingerprint doesn’t match the original added on 28 Oct 2024')).toBeTruthy();
    expect((await screen.findByText(/Line one/)).textContent).toBe('Line one\nLine two');
  });

  it('offers to choose the folder when none is set, and requests an upload', async () => {
    fakeInternals.handle('api_request', () => ({ notified: 3 }));
    wrap(<FirmDriveViewer matterId="m1" item={item} kind="pdf" page={1} zoom={100} samplePaper={<p>paper</p>} />);
    expect(await screen.findByText('On the firm drive')).toBeTruthy();
    expect(screen.getByRole('button', { name: 'Choose case folder…' })).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Request upload' }));
    expect(await screen.findByRole('button', { name: 'Upload requested · 3 notified' })).toHaveProperty('disabled', true);
    expect(fakeInternals.argsOf('api_request')).toEqual([
      { method: 'POST', path: '/api/v1/matters/m1/evidence/ev1/upload-request', body: {} },
    ]);
  });
});
