// A Word file made in the page, on the sample data, is recorded once in the document's history:
// the Export menu's run and the export itself must not each add a version.
import { describe, expect, it, vi } from 'vitest';

import { SAMPLE_MATTER_ID } from '../../shared/sample/world';
import { CASE, FORMATS, brief } from '../export/fixtures';
import { runExport, EXPORTED_AS_WORD } from './exports';
import { sampleVersions } from './sample';
import type { DocumentMeta } from './types';

const saveBytesFile = vi.hoisted(() => vi.fn(async () => '/home/dana/Motion.docx'));
vi.mock('../../service/files', async (real) => ({ ...(await real<typeof import('../../service/files')>()), saveBytesFile }));

const { exportWord } = await import('../export/exportWord');

const meta: DocumentMeta = {
  id: 'doc-1', title: 'Motion', docType: 'motion', status: 'DRAFT', formatKey: 'federal',
  updatedAt: '2026-03-02T09:00:00.000Z', updatedBy: null, lock: null, currentVersionId: '1', words: 10,
  location: 'QUORVANE', path: null,
};

const exportedVersions = () =>
  (sampleVersions(SAMPLE_MATTER_ID, 'doc-1')?.items ?? []).filter((version) => version.label === EXPORTED_AS_WORD).length;

describe('a Word export made in the page on the sample data', () => {
  it('adds one “Exported as Word” version', async () => {
    const before = exportedVersions();
    const wordInPage = () =>
      exportWord({
        matterId: SAMPLE_MATTER_ID, documentId: 'doc-1', doc: brief(), format: FORMATS.federal, caseData: CASE,
        title: 'Motion', exhibits: [], evidenceNow: {},
      });
    await expect(runExport('docx', { matterId: SAMPLE_MATTER_ID, meta, onService: false, flush: async () => {}, wordInPage })).resolves.toBe(true);
    await vi.waitFor(() => expect(saveBytesFile).toHaveBeenCalledOnce());
    expect(exportedVersions()).toBe(before + 1);
  });
});
