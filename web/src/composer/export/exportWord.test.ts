// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { SAMPLE_MATTER_ID } from '../../shared/sample/world';
import { noticeStore } from '../../shared/notices';
import { sampleVersions } from '../documents/sample';
import { CASE, FORMATS, brief } from './fixtures';
import { all, openPackage, paragraphText } from './testPackage';

const saveBytesFile = vi.hoisted(() => vi.fn());
vi.mock('../../service/files', async (real) => ({ ...(await real<typeof import('../../service/files')>()), saveBytesFile }));

const { exportWord, EXPORTED_VERSION } = await import('./exportWord');

const request = (title: string) => ({
  matterId: SAMPLE_MATTER_ID,
  documentId: 'doc-1',
  doc: brief(),
  format: FORMATS.federal,
  caseData: CASE,
  title,
  exhibits: [{ evidenceId: 'ev-contract', label: 'C' }],
  evidenceNow: {},
});

const labels = () => (sampleVersions(SAMPLE_MATTER_ID, 'doc-1')?.items ?? []).map((version) => version.label);

describe('the Word export made in the page', () => {
  beforeEach(() => noticeStore.set([]));
  afterEach(() => saveBytesFile.mockReset());

  it('offers the file under the document’s name with the DOCX filter and type, then says so', async () => {
    saveBytesFile.mockResolvedValue('/home/dana/Motion.docx');
    const before = labels().filter((label) => label === EXPORTED_VERSION).length;
    await expect(exportWord(request('Motion: to dismiss / "final"'))).resolves.toBe(true);
    const [bytes, name, extension, mime] = saveBytesFile.mock.calls[0]!;
    expect([name, extension, mime]).toEqual(['Motion to dismiss final.docx', 'docx', 'application/vnd.openxmlformats-officedocument.wordprocessingml.document']);
    const pkg = openPackage(bytes as Uint8Array);
    const notes = all(pkg.xml('word/footnotes.xml'), 'footnote').map((note) => note.textContent);
    expect(notes).toContain('Ex. C (Carriage contract), at 2.');
    expect(all(pkg.xml('word/document.xml'), 'p').map(paragraphText)).toContain('TABLE OF CONTENTS');
    expect(noticeStore.get().map((notice) => notice.text)).toEqual(['Exported Word']);
    expect(labels().filter((label) => label === EXPORTED_VERSION)).toHaveLength(before + 1);
  });

  it('does nothing more when the user cancels the save', async () => {
    saveBytesFile.mockResolvedValue(null);
    const before = labels().length;
    await expect(exportWord(request('Punctuation only: ?!'))).resolves.toBe(false);
    expect(saveBytesFile.mock.calls[0]![1]).toBe('Punctuation only.docx');
    expect(noticeStore.get()).toEqual([]);
    expect(labels()).toHaveLength(before);
  });

  it('lets a failed save reach the caller’s error notice', async () => {
    saveBytesFile.mockRejectedValue({ status: 0, code: 'file', message: 'Disk full.' });
    await expect(exportWord(request('x'))).rejects.toMatchObject({ message: 'Disk full.' });
    expect(noticeStore.get()).toEqual([]);
  });
});
