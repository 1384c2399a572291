// The comparison without the service: the sample document's stored versions, compared in the page.
import { refusal, notFoundError } from '../../../shared/sample/refusals';
import { sampleTable } from '../../../shared/sample/registry';
import { isSampleCase } from '../../../shared/sample/world';
import type { ComposerDoc } from '../../content';
import { VERSION_GONE } from '../../documents/sample';
import { compareDocuments } from './inPage';
import type { CompareResult } from './types';

export const CURRENT = 'current';
export const CURRENT_LABEL = 'Current draft';

export function sampleCompare(matterId: string, documentId: string, from: string, to: string): CompareResult {
  if (!isSampleCase(matterId)) throw notFoundError();
  const row = sampleTable('composerDocuments').find((candidate) => candidate.id === documentId);
  if (!row) throw notFoundError();
  const side = (id: string): { doc: ComposerDoc; label: string } => {
    if (id === CURRENT) return { doc: row.content, label: CURRENT_LABEL };
    const version = row.versions.find((candidate) => candidate.id === id);
    if (!version) throw refusal(404, 'not_found', VERSION_GONE);
    return { doc: version.content, label: version.label ?? 'Autosave' };
  };
  const before = side(from);
  const after = side(to);
  return compareDocuments(before.doc, after.doc, { from: before.label, to: after.label });
}
