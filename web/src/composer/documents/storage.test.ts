// @vitest-environment jsdom
import { beforeEach, describe, expect, it, vi } from 'vitest';

import { driveKey, StorageKey } from '../../service/localSettings';
import { fakeInternals } from '../../service/shell.fake';
import { resetSampleData } from '../../shared/sample';
import { sampleSaveFilesSettings } from '../../shared/caseFolder/sampleFiles';
import { SAMPLE_MATTER_ID } from '../../shared/sample/world';
import { draftPath, isDraftPath, versionPath } from './drafts';
import { exportFileName, exportItems } from './exports';
import { FakeComposer, MATTER } from './fakeService.test-support';
import { createComposerDocument, newDocumentLocation } from './opening';
import { statusLabel, statusTone, USER_STATUSES } from './statuses';

vi.mock('../../service/shell', async (real) => (await import('../../service/shell.fake')).mockShellModule(await real()));

beforeEach(() => {
  fakeInternals.reset();
  window.localStorage.clear();
  resetSampleData();
});

describe('draft paths from the service', () => {
  it.each([
    ['Composer/d1.json', true],
    ['Drafts/2024/motion.json', true],
    ['/etc/passwd.json', false],
    ['../Evidence/ledger.json', false],
    ['Composer/../Evidence/x.json', false],
    ['Composer/./d1.json', false],
    ['Composer//d1.json', false],
    ['Composer\\d1.json', false],
    ['Evidence/ledger.pdf', false],
    ['', false],
  ])('%s may be a draft: %s', (path, allowed) => {
    expect(isDraftPath(path)).toBe(allowed);
  });

  it('are refused from a record or an id before anything is read', () => {
    expect(draftPath({ id: 'd1', path: null })).toBe('Composer/d1.json');
    expect(() => draftPath({ id: '..', path: null })).not.toThrow();
    expect(() => draftPath({ id: 'x', path: 'Evidence/ledger.xlsx' })).toThrow();
    expect(() => versionPath('d1', '../../../Evidence/a')).toThrow();
    expect(versionPath('d1', '7')).toBe('Composer/d1/versions/7.json');
  });
});

describe('the export menu', () => {
  const service = { onService: true, canExport: true, quickLook: false };
  it.each([
    ['on the service', { location: 'QUORVANE', status: 'DRAFT' }, service, ['Word (.docx)', 'Word, Changes Accepted', 'PDF']],
    ['ready for filing', { location: 'QUORVANE', status: 'READY_FOR_FILING' }, service, ['Word (.docx)', 'Word, Changes Accepted', 'PDF', '—', 'Filing Package (.zip)']],
    ['filed', { location: 'QUORVANE', status: 'FILED' }, service, ['Word (.docx)', 'Word, Changes Accepted', 'PDF', '—', 'Filing Package (.zip)']],
    ['on the firm drive', { location: 'FIRM_DRIVE', status: 'FILED' }, service, ['Word (.docx)']],
    ['without the service', { location: 'QUORVANE', status: 'FILED' }, { ...service, onService: false, canExport: false }, ['Word (.docx)']],
    ['without composer.export', { location: 'QUORVANE', status: 'DRAFT' }, { ...service, canExport: false }, []],
    ['in a quick look', { location: 'QUORVANE', status: 'DRAFT' }, { ...service, quickLook: true }, []],
  ] as const)('%s', (_name, meta, context, labels) => {
    const items = exportItems(meta, context).flatMap((item) => (item.separatorBefore ? ['—', item.label] : [item.label]));
    expect(items).toEqual(labels);
  });

  it.each([
    ['Motion to Compel', 'docx', 'Motion to Compel.docx'],
    ['?!…—', 'docx', 'Document.docx'],
    ['  Reply:  “final”   v2.1 ', 'pdf', 'Reply final v2.1.pdf'],
    ['Plaintiff’s Brief_draft-3', 'zip', 'Plaintiffs Brief_draft-3.zip'],
    ['a'.repeat(90), 'docx', `${'a'.repeat(80)}.docx`],
  ])('names %j as %s', (title, extension, name) => {
    expect(exportFileName(title, extension)).toBe(name);
  });
});

describe('the statuses', () => {
  it('have their labels and tones; four are the user’s', () => {
    expect(USER_STATUSES.map(statusLabel)).toEqual(['Draft', 'Attorney review', 'Partner review', 'Client review']);
    expect(['DRAFT', 'PARTNER_REVIEW', 'CLIENT_REVIEW', 'APPROVED', 'FILED'].map((s) => statusTone(s as never))).toEqual([
      'slate', 'violet', 'amber', 'green', 'brand',
    ]);
  });
});

describe('where a new document goes', () => {
  const settings = (allowFirmDrive: boolean, composerDraftLocation: 'FIRM_DRIVE' | 'QUORVANE' | 'ASK') =>
    sampleSaveFilesSettings(SAMPLE_MATTER_ID, { allowFirmDrive, composerDraftLocation });

  it.each([
    ['firm drive allowed and chosen, with a folder', true, 'FIRM_DRIVE', true, 'FIRM_DRIVE'],
    ['without a folder', true, 'FIRM_DRIVE', false, 'QUORVANE'],
    ['firm drive not allowed', false, 'FIRM_DRIVE', true, 'QUORVANE'],
    ['the case asks', true, 'ASK', true, 'QUORVANE'],
  ] as const)('%s', async (_name, allow, choice, folder, expected) => {
    settings(allow, choice);
    if (folder) window.localStorage.setItem(driveKey(SAMPLE_MATTER_ID), '/cases/harlow');
    await expect(newDocumentLocation(SAMPLE_MATTER_ID)).resolves.toBe(expected);
  });

  it('uses a place passed in as it is', async () => {
    settings(false, 'QUORVANE');
    await expect(newDocumentLocation(SAMPLE_MATTER_ID, 'FIRM_DRIVE')).resolves.toBe('FIRM_DRIVE');
  });

  it('counts failed settings as none', async () => {
    window.localStorage.setItem(StorageKey.backend, 'live');
    window.localStorage.setItem(driveKey(MATTER), '/cases/m1');
    fakeInternals.handle('api_request', () => Promise.reject({ status: 500, code: 'x', message: 'Down.' }));
    await expect(newDocumentLocation(MATTER)).resolves.toBe('QUORVANE');
  });

  it('refuses the firm drive without a case folder', async () => {
    await expect(
      createComposerDocument(SAMPLE_MATTER_ID, { templateKey: 'motion', title: '', formatKey: 'federal', location: 'FIRM_DRIVE' }),
    ).rejects.toEqual({ status: 0, code: 'drive', message: 'Choose this case’s folder on the firm drive first.' });
  });

  it('writes a firm-drive document’s first text to its draft', async () => {
    window.localStorage.setItem(StorageKey.backend, 'live');
    window.localStorage.setItem(driveKey(MATTER), '/cases/m1');
    const service = new FakeComposer().install();
    service.location = 'FIRM_DRIVE';
    const inner = service.override;
    service.override = (request) => {
      if (request.method === 'POST' && request.path.endsWith('/composer')) {
        expect(request.body).toEqual({ templateKey: 'motion', title: 'x'.repeat(300), formatKey: 'federal', location: 'FIRM_DRIVE' });
        return { id: 'd1', title: 'x', docType: 'motion', status: 'DRAFT', formatKey: 'federal', updatedAt: '2026-03-02T09:00:00.000Z', updatedBy: null, lock: null, revision: 1, words: 0, location: 'FIRM_DRIVE', path: null };
      }
      return inner?.(request);
    };
    const meta = await createComposerDocument(MATTER, { templateKey: 'motion', title: 'x'.repeat(400), formatKey: 'federal', location: 'FIRM_DRIVE' });
    expect(meta.currentVersionId).toBe('1');
    expect(service.files.get('Composer/d1.json')).toBe(JSON.stringify(service.content));
  });
});
