// @vitest-environment jsdom
import { render, screen } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';

import type { EvidenceDetail } from '../../../service/contract';
import { buildEvidenceRows, synthesizeDetail } from '../../../shared/sample/evidence';
import type { AreaContext } from '../../../shared/viewContext/context';
import { Details } from './Details';

const context = { matterId: 'm1', can: () => false, readOnly: true, askAi: vi.fn(), openItem: vi.fn() } as unknown as AreaContext;

function detailsOf(changes: Partial<EvidenceDetail>) {
  const item = { ...synthesizeDetail(buildEvidenceRows()[0]!), ...changes };
  render(<Details context={context} item={item} label="Inspector" />);
  const value = (label: string) => screen.getByText(label, { selector: 'dt' }).nextElementSibling?.textContent;
  return value;
}

// The live service has sent both: a date it could not write and a size no gigabyte count reads well.
describe('the evidence details of odd values', () => {
  it.each([
    [{ dateCreated: 'not-a-date', dateNote: null }, '—'],
    [{ dateCreated: 'not-a-date', dateNote: 'About March 2023' }, 'About March 2023'],
    [{ dateCreated: '2024-02-30T00:00:00Z', dateNote: null }, '—'],
    [{ dateCreated: '2023-03-14T00:00:00Z', dateNote: 'About March 2023' }, '14 Mar 2023'],
  ])('shows the date of %j as %s', (changes, text) => {
    expect(detailsOf(changes)('Date')).toBe(text);
  });

  it.each([
    [10 ** 15, '909.5 TB'],
    [1024 ** 5 * 3, '3.0 PB'],
    [140_000, '137 KB'],
  ])('shows %d bytes as %s', (byteSize, text) => {
    expect(detailsOf({ byteSize })('Size')).toBe(text);
  });
});
