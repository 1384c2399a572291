import { describe, expect, it, vi } from 'vitest';

import type { EvidenceRow } from '../../../service/contract';
import { buildEvidenceRows } from '../../../shared/sample/evidence';
import type { AreaContext } from '../../../shared/viewContext/context';
import { evidenceMenu } from './List';

const rows = buildEvidenceRows();
const byCode = (code: string) => rows.find((row) => row.code === code)!;
const ALL = ['evidence.edit', 'privilege.determine', 'evidence.flag', 'evidence.upload', 'assistant.panel'];

interface Options {
  granted?: readonly string[];
  readOnly?: boolean;
  desktop?: boolean;
  readInAllowed?: boolean;
}

function labels(chosen: EvidenceRow[], { granted = ALL, readOnly = false, desktop = false, readInAllowed = true }: Options = {}): string[] {
  const context = { matterId: 'm1', can: (name: string) => granted.includes(name), readOnly, askAi: vi.fn() } as unknown as AreaContext;
  return evidenceMenu(chosen, { context, desktop, readInAllowed, onEdit: vi.fn() }).map((entry) =>
    entry === 'separator' ? '—' : entry.disabled ? `${entry.label} (disabled)` : entry.label,
  );
}

const MARKS = ['Mark Attorney–Client', 'Mark Work Product', 'Mark Not Privileged'];

describe('the evidence context menu', () => {
  it.each([
    [
      'one PDF on Quorvane',
      [byCode('HFI-0005')],
      {},
      ['Edit Details…', ...MARKS, 'Flag for Attention', 'Read In as a Pleading…', 'Ask AI About This', '—', 'Copy Code'],
    ],
    [
      'one firm-drive PDF in the program',
      [byCode('HFI-0001')],
      { desktop: true },
      ['Edit Details…', ...MARKS, 'Flag for Attention', 'Show on Firm Drive', 'Upload to Quorvane', 'Ask AI About This', '—', 'Copy Code'],
    ],
    ['one firm-drive item in a browser', [byCode('HFI-0001')], {}, ['Edit Details…', ...MARKS, 'Flag for Attention', 'Ask AI About This', '—', 'Copy Code']],
    ['an e-mail, not read in', [byCode('HFI-0004')], { granted: [] }, ['Copy Code']],
    ['three rows', [byCode('HFI-0004'), byCode('HFI-0005'), byCode('HFI-0011')], {}, [...MARKS, '—', 'Copy 3 Codes']],
    ['a read-only case', [byCode('HFI-0005')], { readOnly: true, readInAllowed: false }, ['Ask AI About This', '—', 'Copy Code']],
    ['reading in not allowed', [byCode('HFI-0005')], { granted: [], readInAllowed: false }, ['Copy Code']],
  ] as const)('for %s', (_name, chosen, options: Options, expected) => {
    expect(labels([...chosen], options)).toEqual(expected);
  });

  it('offers Show on Firm Drive disabled without a path', () => {
    const row = { ...byCode('HFI-0001'), path: null };
    expect(labels([row], { desktop: true, granted: [] })).toEqual(['Show on Firm Drive (disabled)', '—', 'Copy Code']);
  });
});
