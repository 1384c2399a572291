// @vitest-environment jsdom
import { beforeEach, describe, expect, it, vi } from 'vitest';

import { fakeInternals } from '../../service/shell.fake';
import { driveKey, StorageKey } from '../../service/localSettings';
import {
  caseFolderChanges,
  caseFolderOf,
  localContextFor,
  mimeTypeFor,
  openCaseFolderFile,
  readCaseFolderFile,
  setCaseFolder,
  writeCaseFolderFile,
} from './caseFolder';

vi.mock('../../service/shell', async (real) => (await import('../../service/shell.fake')).mockShellModule(await real()));

const FOLDER = '/cases/m1';
const RECORDED = 'a'.repeat(64);
const item = { id: 'ev1', path: 'Evidence/letter.pdf', sha256: RECORDED };

function onlineDrive(found: string | (() => string) = RECORDED): void {
  fakeInternals
    .handle('drive_status', () => ({ online: true, writable: true, files: 3, bytes: 900 }))
    .handle('drive_allow', () => null)
    .handle('drive_fingerprint', () => (typeof found === 'function' ? found() : found))
    .handle('drive_path', (args) => {
      const { root, relativePath } = args as { root: string; relativePath: string };
      return `${root}/${relativePath}`;
    });
}

beforeEach(() => {
  fakeInternals.reset();
  window.localStorage.setItem(StorageKey.backend, 'live');
  window.localStorage.setItem(driveKey('m1'), FOLDER);
});

describe('the case folder of a matter', () => {
  it('is remembered per matter, and every change is counted', () => {
    const before = caseFolderChanges.get();
    setCaseFolder('m2', '/cases/m2');
    expect(caseFolderOf('m2')).toBe('/cases/m2');
    setCaseFolder('m2', '');
    expect(caseFolderOf('m2')).toBeNull();
    expect(window.localStorage.getItem(driveKey('m2'))).toBeNull();
    expect(caseFolderChanges.get()).toBe(before + 2);
  });
});

describe('opening a firm-drive file', () => {
  it.each([
    ['outside the program', () => (fakeInternals.desktop = false), item, 'browser'],
    ['without a folder', () => window.localStorage.removeItem(driveKey('m1')), item, 'no-folder'],
    ['for an item without a path', () => onlineDrive(), { ...item, path: null }, 'missing'],
    [
      'with the drive disconnected',
      () => fakeInternals.handle('drive_status', () => ({ online: false, writable: false, files: 0, bytes: 0 })),
      item,
      'offline',
    ],
    [
      'when the file was deleted',
      () =>
        onlineDrive(() => {
          throw { status: 404, code: 'missing', message: 'The file isn’t in the case folder any more.' };
        }),
      item,
      'missing',
    ],
  ])('%s answers without the file', async (_, arrange, subject, state) => {
    arrange();
    await expect(openCaseFolderFile('m1', subject)).resolves.toEqual({ state });
    expect(fakeInternals.argsOf('drive_path')).toEqual([]);
  });

  it('gives the file’s address once the folder is granted', async () => {
    onlineDrive();
    await expect(openCaseFolderFile('m1', item)).resolves.toEqual({
      state: 'ok',
      url: 'asset://localhost/' + encodeURIComponent('/cases/m1/Evidence/letter.pdf'),
    });
    expect(fakeInternals.argsOf('drive_allow')).toEqual([{ root: FOLDER }]);
    expect(fakeInternals.argsOf('api_request')).toEqual([]);
  });

  it.each([
    ['the recorded digest in capitals', RECORDED.toUpperCase(), RECORDED],
    ['the found digest in capitals', RECORDED, RECORDED.toUpperCase()],
  ])('takes %s as the same file', async (_, recorded, found) => {
    onlineDrive(found);
    await expect(openCaseFolderFile('m1', { ...item, sha256: recorded })).resolves.toMatchObject({ state: 'ok' });
    expect(fakeInternals.argsOf('api_request')).toEqual([]);
  });

  it('shows a changed file and reports it once, without waiting for the service', async () => {
    const found = 'b'.repeat(64);
    onlineDrive(found);
    fakeInternals.handle('api_request', () => new Promise(() => {}));
    const answer = await openCaseFolderFile('m1', item);
    expect(answer).toMatchObject({ state: 'changed', found });
    expect(answer.url).toContain('letter.pdf');
    expect(fakeInternals.argsOf('api_request')).toEqual([
      { method: 'POST', path: '/api/v1/matters/m1/evidence/ev1/fingerprint-mismatch', body: { found } },
    ]);
  });

  it('shrugs off a failed mismatch report', async () => {
    onlineDrive('b'.repeat(64));
    fakeInternals.handle('api_request', () => {
      throw { status: 500, code: 'http', message: 'The server answered 500.' };
    });
    await expect(openCaseFolderFile('m1', item)).resolves.toMatchObject({ state: 'changed' });
  });

  it('fails when the folder cannot be granted', async () => {
    onlineDrive();
    fakeInternals.handle('drive_allow', () => {
      throw { status: 0, code: 'offline', message: 'The case folder isn’t reachable.' };
    });
    await expect(openCaseFolderFile('m1', item)).rejects.toMatchObject({ code: 'offline' });
  });
});

describe('files by path', () => {
  it('reads nothing and refuses to write without a folder', async () => {
    window.localStorage.removeItem(driveKey('m1'));
    await expect(readCaseFolderFile('m1', 'Composer/d1.json')).resolves.toBeNull();
    await expect(writeCaseFolderFile('m1', 'Composer/d1.json', '{}')).rejects.toMatchObject({
      message: 'This case’s folder isn’t set on this computer.',
    });
    expect(fakeInternals.calls).toEqual([]);
  });

  it('writes into the mapped folder', async () => {
    fakeInternals.handle('drive_write', () => null);
    await writeCaseFolderFile('m1', 'Composer/d1.json', '{"a":1}');
    expect(fakeInternals.argsOf('drive_write')).toEqual([{ root: FOLDER, relativePath: 'Composer/d1.json', text: '{"a":1}' }]);
  });
});

describe('local context for the assistant', () => {
  const detail = { id: 'ev1', location: 'FIRM_DRIVE', path: 'Evidence/memo.docx' };

  function service(settings: { aiOnLocalFiles: boolean }, evidence: object = detail) {
    fakeInternals.handle('api_request', (args) =>
      (args as { path: string }).path.endsWith('/files-settings') ? settings : evidence,
    );
  }

  it('hands over the text and fingerprint of the firm-drive item in focus', async () => {
    service({ aiOnLocalFiles: true });
    fakeInternals.handle('drive_text', () => 'Memo text').handle('drive_fingerprint', () => RECORDED);
    await expect(localContextFor('m1', 'ev1')).resolves.toEqual({
      context: [{ evidenceId: 'ev1', sha256: RECORDED, text: 'Memo text' }],
      blocked: false,
    });
  });

  it.each([
    ['the firm keeps firm-drive files from AI', { aiOnLocalFiles: false }, detail, { context: [], blocked: true }],
    ['the item is on the service', { aiOnLocalFiles: true }, { ...detail, location: 'QUORVANE' }, { context: [], blocked: false }],
  ])('sends nothing when %s', async (_, settings, evidence, answer) => {
    service(settings, evidence);
    await expect(localContextFor('m1', 'ev1')).resolves.toEqual(answer);
    expect(fakeInternals.argsOf('drive_text')).toEqual([]);
  });

  it('sends nothing when the file has no text or cannot be read', async () => {
    service({ aiOnLocalFiles: true });
    fakeInternals.handle('drive_text', () => '').handle('drive_fingerprint', () => RECORDED);
    await expect(localContextFor('m1', 'ev1')).resolves.toEqual({ context: [], blocked: false });
    fakeInternals.handle('drive_text', () => {
      throw { status: 0, code: 'file', message: 'Not a PDF.' };
    });
    await expect(localContextFor('m1', 'ev1')).resolves.toEqual({ context: [], blocked: false });
  });
});

describe('file types by name', () => {
  it.each([
    ['notes', 'application/octet-stream'],
    ['scan.tif', 'application/octet-stream'],
    ['PHOTO.JPG', 'image/jpeg'],
    ['brief.final.docx', 'application/vnd.openxmlformats-officedocument.wordprocessingml.document'],
    ['pdf', 'application/pdf'],
    ['constructor', 'application/octet-stream'],
  ])('%s is %s', (name, type) => {
    expect(mimeTypeFor(name)).toBe(type);
  });
});
