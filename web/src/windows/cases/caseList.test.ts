import { describe, expect, it } from 'vitest';

import type { MatterSummary } from '../../service/contract';
import { fromSeveralFirms, listCases, matchesFilter, stepSelection } from './caseList';

function matter(id: string, name: string, extra: Partial<MatterSummary> = {}): MatterSummary {
  return {
    id,
    name,
    caption: `${name.toUpperCase()} CAPTION`,
    court: null,
    caseNumber: null,
    practiceArea: 'LITIGATION',
    role: 'ATTORNEY',
    closedAt: null,
    firm: { id: 'f1', name: 'Lindqvist Partners' },
    ...extra,
  };
}

const zeta = matter('z', 'Zeta v. Young');
const alpha = matter('a', 'Alpha v. Brown', { closedAt: '2024-01-01T00:00:00.000Z' });
const beta = matter('b', 'beta v. Stone', { caseNumber: '24-CV-9' });
const other = matter('o', 'Omega v. Park', { firm: { id: 'f2', name: 'Ortiz Law' } });

describe('the case list', () => {
  it.each([
    ['  ZETA ', true],
    ['lindqvist', true],
    ['24-cv', false],
    ['caption', true],
    ['', true],
    ['   ', true],
    ['young stone', false],
  ])('filter %j matches Zeta v. Young: %s', (filter, matches) => {
    expect(matchesFilter(zeta, filter)).toBe(matches);
  });

  it('lists open cases by name before closed ones', () => {
    expect(listCases([zeta, alpha, beta, other], '').map((m) => m.id)).toEqual(['b', 'o', 'z', 'a']);
    expect(listCases([zeta, beta], '24-CV').map((m) => m.id)).toEqual(['b']);
  });

  it.each([
    ['down from the first', 'b', 1, 'o'],
    ['down at the end', 'z', 1, 'z'],
    ['up at the top', 'b', -1, 'b'],
    ['down from a case the filter hides', 'gone', 1, 'b'],
    ['up from none', null, -1, 'b'],
  ])('moves %s', (_, from, step, to) => {
    expect(stepSelection(listCases([zeta, beta, other], ''), from, step as 1 | -1)).toBe(to);
  });

  it('keeps the selection when nothing is listed', () => {
    expect(stepSelection([], 'gone', 1)).toBe('gone');
  });

  it('tells one firm from several', () => {
    expect(fromSeveralFirms([zeta, beta])).toBe(false);
    expect(fromSeveralFirms([zeta, other])).toBe(true);
  });
});
