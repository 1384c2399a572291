import { describe, expect, it } from 'vitest';

import type { DocumentMeta } from '../../composer/documents/types';
import type { AreaContext } from '../../shared/viewContext/context';
import { documentRows, filterFields } from './rows';
import { documentMenu } from './views/List';

const meta = (changes: Partial<DocumentMeta> = {}): DocumentMeta => ({
  id: 'doc-1', title: 'Motion for summary judgment', docType: 'motion', status: 'DRAFT', formatKey: 'co-trial',
  updatedAt: '2026-01-05T10:00:00Z', updatedBy: 'Dana Whitlock', lock: null, currentVersionId: '3', words: 1200,
  location: 'QUORVANE', path: null, ...changes,
});

const context = { matterId: 'm-1', openItem: () => {} } as unknown as AreaContext;
const gates = { context, mayEdit: true, onChangeStatus: () => {}, onDelete: () => {} };
const labels = (entries: ReturnType<typeof documentMenu>) =>
  entries.map((entry) => (entry === 'separator' ? '—' : `${entry.label}${entry.disabled ? ' (off)' : ''}`));

describe('the document rows', () => {
  it('name the type, status, format and holder, the format by key when the list lacks it', () => {
    const [known, unknown] = documentRows(
      [meta({ lock: { userId: 'u', name: 'Marta Reyes', until: '2099-01-01T00:00:00Z', mine: false } }), meta({ id: 'doc-2', formatKey: 'gone', lock: { userId: 'me', name: 'Me', until: '2099-01-01T00:00:00Z', mine: true } })],
      [{ key: 'co-trial', label: 'Colorado district court' }],
      'LITIGATION',
    );
    expect(known).toMatchObject({ typeLabel: 'Motion', statusLabel: 'Draft', formatLabel: 'Colorado district court', lockedBy: 'Marta Reyes' });
    expect(unknown).toMatchObject({ formatLabel: 'gone', lockedBy: 'You' });
    expect(filterFields(known!)).toEqual(['Motion for summary judgment', 'Motion', 'Draft', 'Marta Reyes']);
  });
});

describe('the row menu', () => {
  const row = (changes: Partial<DocumentMeta>) => documentRows([meta(changes)], [], 'LITIGATION');

  it.each<[string, Partial<DocumentMeta>, boolean, string[]]>([
    ['an editor’s draft', {}, true, ['Open in Tab', 'Duplicate', 'Change Status…', '—', 'Delete…']],
    ['a reader’s', {}, false, ['Open in Tab']],
    ['a firm-drive draft has no Duplicate', { location: 'FIRM_DRIVE' }, true, ['Open in Tab', 'Change Status…', '—', 'Delete…']],
    ['a filed document has no Change Status', { status: 'FILED' }, true, ['Open in Tab', 'Duplicate', '—', 'Delete…']],
    [
      'another’s lock turns Delete off',
      { lock: { userId: 'u', name: 'Marta Reyes', until: '2099-01-01T00:00:00Z', mine: false } },
      true,
      ['Open in Tab', 'Duplicate', 'Change Status…', '—', 'Delete… (off)'],
    ],
  ])('for %s', (_, changes, mayEdit, expected) => {
    expect(labels(documentMenu(row(changes), { ...gates, mayEdit }))).toEqual(expected);
  });
});
