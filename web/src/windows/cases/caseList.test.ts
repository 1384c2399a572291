import { describe, expect, it } from 'vitest';

import type { MatterSummary } from '../../service/contract';
import { filterCases, firmNames, fromSeveralFirms, listCases, matchesFilter, orderCases, stepSelection } from './caseList';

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

  it('orders names as the locale does, cases of the same name in the order the service gave', () => {
    // Case and accents set apart only after the letters; punctuation and digits before letters;
    // a name written with a combining accent is the same name as with the accented letter.
    const names = [
      'Zeta v. Young', 'émile v. Roy', 'Emile v. Roy', 'emile v. Roy', 'Émile v. Roy', 'E\u0301mile v. Roy',
      'Ángel v. Stone', 'angel v. Stone', 'Angel v. Stone', '10 Main St. v. City', '9 Main St. v. City',
      'O’Hara v. Lee', 'Ohara v. Lee', 'O-Hara v. Lee', 'Zeta v. Young', 'zeta v. young', 'Øster v. Berg',
    ];
    const matters = names.flatMap((name, at) => [
      matter(`open${at}`, name),
      matter(`closed${at}`, name, { closedAt: '2024-01-01T00:00:00.000Z' }),
    ]);
    const collator = new Intl.Collator();
    const inCollatorOrder = (list: MatterSummary[]) =>
      list
        .map((m, at) => ({ m, at }))
        .sort((x, y) => Number(x.m.closedAt != null) - Number(y.m.closedAt != null) || collator.compare(x.m.name, y.m.name) || x.at - y.at)
        .map(({ m }) => m.id);
    expect(orderCases(matters).map((m) => m.id)).toEqual(inCollatorOrder(matters));
    // The same name twice keeps the service's order, whichever of the two it gave first.
    const reversed = [...matters].reverse();
    expect(orderCases(reversed).map((m) => m.id)).toEqual(inCollatorOrder(reversed));
    const ids = orderCases(matters).map((m) => m.id);
    expect([ids.indexOf('open0'), ids.indexOf('open4')]).toEqual([ids.indexOf('open14') - 1, ids.indexOf('open5') - 1]);
    expect(orderCases([])).toEqual([]);
  });

  it('keeps the whole list, in its order, for an empty filter', () => {
    const ordered = orderCases([zeta, alpha, beta]);
    expect(filterCases(ordered, '  ').map((m) => m.id)).toEqual(['b', 'z', 'a']);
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
    expect(fromSeveralFirms([zeta, beta, other])).toBe(true);
    expect(fromSeveralFirms([])).toBe(false);
    expect(firmNames([zeta, other, beta])).toEqual(['Lindqvist Partners', 'Ortiz Law']);
  });
});
