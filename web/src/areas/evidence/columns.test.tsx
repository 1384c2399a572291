// @vitest-environment jsdom
import { fireEvent, render, screen } from '@testing-library/react';
import { describe, expect, it } from 'vitest';

import type { EvidenceRow } from '../../service/contract';
import { buildEvidenceRows } from '../../shared/sample/evidence';
import { ListGrid } from '../../shared/grid';
import { DEFAULT_SORT, evidenceColumns } from './columns';

const base = buildEvidenceRows()[0]!;
// The live service has sent a date it could not write; it reads as no date at all.
const dates: Array<[code: string, dateCreated: string | null]> = [
  ['EV-1', '2024-05-01T00:00:00Z'],
  ['EV-2', 'not-a-date'],
  ['EV-3', null],
  ['EV-4', '2023-01-09T00:00:00Z'],
  ['EV-5', '2024-02-30T00:00:00Z'],
];
const rows: EvidenceRow[] = dates.map(([code, dateCreated]) => ({ ...base, id: code, code, dateCreated }));

function shown(): Array<[string, string]> {
  return screen
    .getAllByRole('row')
    .slice(1)
    .map((row) => {
      const cells = [...row.querySelectorAll('[role="gridcell"]')].map((cell) => cell.textContent ?? '');
      return [cells[0]!, cells[2]!];
    });
}

describe('the evidence list’s dates', () => {
  it('shows and sorts an unreadable date as no date, last whichever way it runs', () => {
    render(<ListGrid rows={rows} rowId={(row) => row.id} columns={evidenceColumns} defaultSort={DEFAULT_SORT} label="Evidence" />);
    const absent: Array<[string, string]> = [
      ['EV-2', '—'],
      ['EV-3', '—'],
      ['EV-5', '—'],
    ];
    expect(shown()).toEqual([['EV-4', '2023-01-09'], ['EV-1', '2024-05-01'], ...absent]);
    fireEvent.click(screen.getByRole('button', { name: 'Date' }));
    expect(shown()).toEqual([['EV-1', '2024-05-01'], ['EV-4', '2023-01-09'], ...absent]);
    // The first drawing of the grid can take seconds on a loaded machine.
  }, 30_000);
});
