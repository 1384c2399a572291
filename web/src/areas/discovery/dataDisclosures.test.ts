import { describe, expect, it } from 'vitest';

import { Disclosure } from '../../service/contract';
import { insuranceStatus, mapDraft, parseAmount } from './dataDisclosures';

const readiness = {
  a: { peopleTotal: 0, peopleWithContact: 0, peopleWithSubjects: 0, peopleApproved: 0, trialWitnesses: 0, trialWitnessesWithTestimony: 0 },
  b: { evidenceTotal: 0, evidenceProductionReady: 0 },
  c: { damagesTotal: 0, damagesDisclosureReady: 0 },
  d: { indemnityTotal: 0, indemnityResolved: 0 },
  e: { referencedTotal: 0, referencedResolved: 0 },
};

const draft = (damages: string[], insurance: string[]) =>
  Disclosure.parse({
    rule: 'Rule 26(a)(1)',
    readiness,
    draft: {
      people: [{ name: 'Priya Anand', contact: '', subjects: 'Loading' }],
      peopleAwaiting: 0,
      documents: [{ category: 'Contracts', count: 2, bates: 'HFI-0001–HFI-0002' }],
      damages: damages.map((amount, at) => ({ category: `Line ${at + 1}`, theory: '', amount, computation: 'c', support: '' })),
      damagesAwaiting: 0,
      insurance: insurance.map((status) => ({ description: 'Policy', party: null, status })),
    },
  });

describe('the live draft as the one disclosure', () => {
  it('is the draft “Initial disclosures” served by us, without party or date', () => {
    const view = mapDraft(draft(['$1,200.50', '$300'], []));
    expect(view).toMatchObject({ id: 'draft', title: 'Initial disclosures', direction: 'SERVED', party: null, servedAt: null, draft: true, people: 1, documents: 1 });
    expect(view.damagesTotal).toBe(1500.5);
    expect(view.documentList[0]).toMatchObject({ description: 'Contracts', range: 'HFI-0001–HFI-0002', count: 2 });
  });

  it.each<[string[], number | null]>([
    [['$184,220.00', 'about $12,000'], null],
    [['$1,000', '$12400'], 13400],
    [['$1,00'], null],
    [[], 0],
  ])('totals %j as %s', (amounts, total) => {
    expect(mapDraft(draft(amounts, [])).damagesTotal).toBe(total);
  });

  it.each([
    ['DOES_NOT_EXIST', 'NONE'],
    ['LOCATED', 'LOCATED'],
    ['ATTORNEY_REVIEWING', 'ATTORNEY_REVIEWING'],
    ['SOMETHING_NEW', 'NOT_LOCATED'],
  ])('reads insurance status %s as %s', (status, expected) => {
    expect(insuranceStatus(status)).toBe(expected);
    expect(mapDraft(draft([], [status])).insuranceList[0]!.status).toBe(expected);
  });

  it('reads amounts only as a dollar sign and digits', () => {
    expect([parseAmount('$12,400.00'), parseAmount('12,400'), parseAmount('$ 5'), parseAmount('$5.5')]).toEqual([12400, null, null, 5.5]);
  });
});
