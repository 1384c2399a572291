import { describe, expect, it } from 'vitest';

import { contradictionHeading, contradictionTitle, foundText, isOpen, issueLongTitle, resolutionText, resolvedLine } from './issueText';

const people = (...names: string[]) => names.map((name, at) => ({ id: `p-${at}`, name }));

describe('the issues’ and contradictions’ lines', () => {
  it.each([
    ['OPEN', true],
    ['IN_PROGRESS', true],
    ['RESOLVED', false],
    ['WONT_FIX', false],
  ])('takes an issue that is %s as open: %s', (status, open) => {
    expect(isOpen({ status })).toBe(open);
  });

  it.each([
    [{ code: 'ISS-4', title: 'Missing invoice' }, 'ISS-4 · Missing invoice'],
    [{ code: null, title: 'Missing invoice' }, 'Missing invoice'],
    [{ code: '', title: 'Missing invoice' }, 'Missing invoice'],
  ])('titles %o in full as “%s”', (issue, title) => {
    expect(issueLongTitle(issue)).toBe(title);
  });

  it.each([
    [{ resolution: 'Produced in PROD-2', status: 'RESOLVED' }, 'Produced in PROD-2'],
    [{ resolution: null, status: 'IN_PROGRESS' }, 'Open'],
    [{ resolution: null, status: 'WONT_FIX' }, '—'],
  ])('writes the resolution of %o as “%s”', (issue, text) => {
    expect(resolutionText(issue)).toBe(text);
  });

  it.each([
    [undefined, null],
    [{ resolvedBy: null, resolvedAt: null }, null],
    [{ resolvedBy: 'Dana Ortiz', resolvedAt: '2025-03-04T10:00:00Z' }, 'Dana Ortiz · 4 Mar 2025'],
    [{ resolvedBy: null, resolvedAt: '2025-03-04T10:00:00Z' }, '— · 4 Mar 2025'],
    [{ resolvedBy: 'Dana Ortiz', resolvedAt: null }, 'Dana Ortiz · —'],
  ])('writes who resolved %o as %s', (record, line) => {
    expect(resolvedLine(record)).toBe(line);
  });

  it.each([
    [people('Ray Moss', 'Ana Lee'), 'C-3 · Ray Moss', 'C-3 · Ray Moss, Ana Lee'],
    [people(), 'C-3 · Contradiction', 'C-3'],
  ])('titles a contradiction between %o', (who, title, heading) => {
    expect(contradictionTitle({ code: 'C-3', people: who })).toBe(title);
    expect(contradictionHeading({ code: 'C-3', people: who })).toBe(heading);
  });

  it.each([
    [true, 'Contradiction agent · 2 Feb 2025'],
    [false, 'Counsel · 2 Feb 2025'],
  ])('says who found a contradiction (by the agent: %s)', (foundByAgent, text) => {
    expect(foundText({ foundByAgent, createdAt: '2025-02-02T09:00:00Z' })).toBe(text);
  });
});
