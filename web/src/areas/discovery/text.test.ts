import { describe, expect, it } from 'vitest';

import { clientId, dueFromService, fileNameFrom, splitRequests, todayDay } from './text';

describe('splitting pasted requests', () => {
  it.each<[string, string, string[]]>([
    ['two numbered lines', '1. All contracts.\n2. All invoices.', ['All contracts.', 'All invoices.']],
    ['two unnumbered paragraphs', 'All contracts.\n\nAll invoices.', ['All contracts.', 'All invoices.']],
    ['one unnumbered paragraph', 'All contracts\nsigned in 2023.', ['All contracts signed in 2023.']],
    ['leading "Request No. 3:" removed', 'Request No. 3: The maintenance log.', ['The maintenance log.']],
    [
      'CR LF with "Request No." and "Interrogatory 4)"',
      'Request No. 3:  The log\r\nfor trailer 2291.\r\nInterrogatory 4)\tName the driver.\r\n',
      ['The log for trailer 2291.', 'Name the driver.'],
    ],
    ['text before the first number is its own request', 'Preamble text.\n1) First.\n2) Second.', ['Preamble text.', 'First.', 'Second.']],
    ['a number inside a line does not cut', 'Produce the 2. version of Schedule B.', ['Produce the 2. version of Schedule B.']],
    ['blank lines between numbered ones are dropped', '1. One.\n\n\n2. Two.', ['One.', 'Two.']],
    ['only white space', ' \r\n \n', []],
  ])('%s', (_, text, expected) => {
    expect(splitRequests(text)).toEqual(expected);
  });
});

describe('file names from titles', () => {
  it.each([
    ['Plaintiff’s Initial Disclosures', 'Plaintiffs Initial Disclosures'],
    ["Brightline's  Disclosures / 2024: v2", 'Brightlines Disclosures 2024 v2'],
    ['  Rule 26(a)(1) — draft  ', 'Rule 26 a 1 draft'],
    ['Début-Liste', 'Début-Liste'],
  ])('%s → %s', (title, name) => {
    expect(fileNameFrom(title)).toBe(name);
  });
});

describe('days, ids and due dates', () => {
  it('writes the local day', () => {
    expect(todayDay(new Date(2024, 0, 5, 23, 59))).toBe('2024-01-05');
  });

  it('makes ids of a prefix, the time in base 36 and four characters', () => {
    expect(clientId('gap', 1_700_000_000_000)).toMatch(new RegExp(`^gap-${(1_700_000_000_000).toString(36)}[0-9a-z]{4}$`));
  });

  it.each<[string | null, 'EMAIL' | 'MAIL' | null, string | null]>([
    ['2024-10-01', 'EMAIL', '2024-10-31'],
    ['2024-10-01', 'MAIL', '2024-11-03'],
    ['2024-10-01', null, '2024-10-31'],
    [null, 'MAIL', null],
  ])('due after service on %s by %s: %s', (served, method, due) => {
    expect(dueFromService(served, method)).toBe(due);
  });
});
