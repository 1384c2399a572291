// @vitest-environment jsdom
import { beforeEach, describe, expect, it, vi } from 'vitest';

import { StorageKey } from '../../service/localSettings';
import { fakeInternals } from '../../service/shell.fake';
import { noticeStore } from '../../shared/notices';
import { runExport } from './exports';
import type { DocumentMeta } from './types';

vi.mock('../../service/shell', async (real) => (await import('../../service/shell.fake')).mockShellModule(await real()));

const meta: DocumentMeta = {
  id: 'd 1', title: 'Motion: to Compel!', docType: 'motion', status: 'FILED', formatKey: 'federal',
  updatedAt: '2026-03-02T09:00:00.000Z', updatedBy: null, lock: null, currentVersionId: '4', words: 10,
  location: 'QUORVANE', path: null,
};

const lastNotice = () => noticeStore.get().at(-1);

beforeEach(() => {
  fakeInternals.reset();
  window.localStorage.setItem(StorageKey.backend, 'live');
  fakeInternals.handle('api_save_file', () => null).handle('plugin:dialog|save', () => '/home/u/out');
});

describe('an export from the service', () => {
  it.each([
    ['pdf', '/api/v1/matters/m1/composer/d%201/export?as=pdf', 'Motion to Compel.pdf', 'Exported PDF'],
    ['docx-final', '/api/v1/matters/m1/composer/d%201/export?as=docx&final=1', 'Motion to Compel.docx', 'Exported Word'],
    ['filing', '/api/v1/matters/m1/composer/d%201/filing-package', 'Motion to Compel.zip', 'Saved filing package'],
  ] as const)('%s flushes first, then saves the service’s file where the user chose', async (key, path, name, notice) => {
    const order: string[] = [];
    const flush = vi.fn(async () => void order.push('flush'));
    fakeInternals.handle('plugin:dialog|save', (args) => {
      order.push('dialog');
      expect((args as { options: { defaultPath: string } }).options.defaultPath).toBe(name);
      return '/home/u/out';
    });
    await expect(runExport(key, { matterId: 'm1', meta, onService: true, flush })).resolves.toBe(true);
    expect(order).toEqual(['flush', 'dialog']);
    expect(fakeInternals.argsOf('api_save_file')).toEqual([{ path, dest: '/home/u/out' }]);
    expect(lastNotice()?.text).toBe(notice);
  });

  it('cancelled saves nothing and says nothing', async () => {
    fakeInternals.handle('plugin:dialog|save', () => null);
    const before = noticeStore.get().length;
    await expect(runExport('pdf', { matterId: 'm1', meta, onService: true, flush: async () => {} })).resolves.toBe(false);
    expect(fakeInternals.argsOf('api_save_file')).toEqual([]);
    expect(noticeStore.get().length).toBe(before);
  });

  it.each([
    ['with its message', { status: 500, code: 'x', message: 'The service could not make the PDF.' }, 'The service could not make the PDF.'],
    ['without one', { status: 500, code: 'x', message: '' }, 'The export failed.'],
  ])('that fails shows the failure %s', async (_name, error, text) => {
    fakeInternals.handle('api_save_file', () => Promise.reject(error));
    await expect(runExport('pdf', { matterId: 'm1', meta, onService: true, flush: async () => {} })).resolves.toBe(false);
    expect(lastNotice()).toMatchObject({ text, tone: 'error' });
  });

  it('of a firm-drive document makes the Word file in the page', async () => {
    const wordInPage = vi.fn(async () => true);
    const drive = { ...meta, location: 'FIRM_DRIVE' as const };
    await expect(runExport('docx', { matterId: 'm1', meta: drive, onService: true, flush: async () => {}, wordInPage })).resolves.toBe(true);
    expect(wordInPage).toHaveBeenCalledOnce();
    expect(fakeInternals.argsOf('api_save_file')).toEqual([]);
  });
});
