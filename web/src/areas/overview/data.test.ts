import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

import { canFrom } from '../../shared/viewContext/capabilities';
import type { AuditEntry, MatterDetail } from '../../service/contract';
import { actorName, auditActivity, isReadAction, readableAction, windowStart } from './activity';
import { bandOf, FALLBACK_MESSAGE, loadDashboard } from './data';
import { sampleDashboard } from './sample';

const answers = new Map<string, unknown>();

vi.mock('../../service/request', () => ({
  serviceRead: async (path: string) => {
    const answer = [...answers].find(([prefix]) => path.startsWith(prefix))?.[1];
    if (answer === undefined || (typeof answer === 'object' && answer !== null && 'code' in answer)) throw answer ?? { status: 404, code: 'not_found', message: 'Not found.' };
    return structuredClone(answer);
  },
}));

const base = '/api/v1/matters/m1';
const matter = {
  id: 'm1',
  practiceArea: 'LITIGATION',
  badges: { evidence: 5, unresolved: 0, gaps: 3, affidavits: 0, review: 2, tasks: 4, deadlines: 1 },
} as MatterDetail;

const count = (number: number, supported: number, total: number, contradicted = 0) => ({
  id: `c${number}`, number, title: `Count ${number}`, claimText: '', assertedBy: [], assertedAgainst: [], paragraphs: [],
  alternativeTo: null, elementCount: total, elementsSupported: supported, statuses: { CONTRADICTED: contradicted },
  band: 'amber', allegationCount: 0, factCount: 2, evidenceCount: 1, witnessCount: 1, evidenceViaFacts: 7,
  witnessesViaFacts: 3, openGaps: 1, assessment: null,
});

const audit = (id: string, at: string, action: string, extra: Partial<AuditEntry> = {}): AuditEntry => ({
  id, at, actorId: null, actorLabel: 'Dana Whitlock <dana@example.test>', action, entityType: 'Evidence',
  entityId: 'hfi-0201', channel: 'desktop', ip: null, previousValue: null, newValue: null, ...extra,
});

let warn: ReturnType<typeof vi.spyOn>;
beforeEach(() => {
  answers.clear();
  warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
});
afterEach(() => warn.mockRestore());

describe('activity', () => {
  it.each([
    ['evidence.download', true],
    ['session.sign_in', true],
    ['matter.VIEW', true],
    ['evidence_list', true],
    ['evidence.register', false],
    ['fact.overview', false],
    ['overread', false],
  ])('%s is a read: %s', (action, read) => {
    expect(isReadAction(action)).toBe(read);
  });

  it('counts the audit rows by day of the window, leaving out the reads', () => {
    const from = windowStart(new Date('2024-10-14T15:00:00Z'), 14);
    expect(from.toISOString()).toBe('2024-10-01T00:00:00.000Z');
    const activity = auditActivity(
      [
        audit('a', '2024-10-14T10:00:00Z', 'evidence.register'),
        audit('b', '2024-10-14T09:00:00Z', 'evidence.download'),
        audit('c', '2024-10-01T00:00:00Z', 'fact.update', { entityType: 'Fact' }),
        audit('d', '2024-09-30T23:59:00Z', 'fact.update'),
      ],
      from,
      14,
    );
    expect(activity.days[0]).toBe(1);
    expect(activity.days[13]).toBe(1);
    expect(activity.total).toBe(2);
    expect(activity.recent.map((row) => [row.id, row.actorLabel, row.link?.kind ?? null])).toEqual([
      ['a', 'Dana Whitlock', 'evidence'],
      ['c', 'Dana Whitlock', null],
      ['d', 'Dana Whitlock', 'evidence'],
    ]);
  });

  it.each([
    ['ai.suggestion.accept', 'AI suggestion accept'],
    ['evidence.flag_set', 'Evidence flag set'],
  ])('%s reads %s', (action, text) => {
    expect(readableAction(action)).toBe(text);
  });

  it('keeps an actor label that is only an address', () => {
    expect(actorName('<system>')).toBe('<system>');
  });

  it.each([
    [null, 'empty'],
    [0.8, 'green'],
    [0.45, 'amber'],
    [0.449, 'red'],
  ])('ratio %j is banded %s', (ratio, band) => {
    expect(bandOf(ratio)).toBe(band);
  });
});

describe('the dashboard', () => {
  const full = canFrom(['ai.query', 'audit.read']);

  it.each([
    [{ status: 405, code: 'http', message: 'Method not allowed.' }, 0],
    [{ status: 404, code: 'not_found', message: 'Not found.' }, 0],
    [{ status: 500, code: 'internal', message: 'Server error.' }, 1],
  ])('is built from the other reads when the service answers %j, saying so %d times', async (failure, said) => {
    answers.set(`${base}/dashboard`, failure);
    answers.set(`${base}/counts`, { items: [count(1, 2, 4, 1), count(11, 2, 4)], total: 2 });
    answers.set(`${base}/facts?limit=1&unsupported=1`, { items: [], nextCursor: null, total: 2 });
    answers.set(`${base}/facts?limit=1`, { items: [], nextCursor: null, total: 8 });
    const view = await loadDashboard(matter, full);
    expect(view.partial).toBe(true);
    expect(warn.mock.calls.filter((call: unknown[]) => call[0] === FALLBACK_MESSAGE)).toHaveLength(said);
    expect(view.readiness).toMatchObject({ elements: { supported: 4, contradicted: 1, total: 8 }, facts: { supported: 6, total: 8 } });
    // The mean of 4/8 and 6/8.
    expect(view.readiness!.ratio).toBeCloseTo(0.625);
    expect(view.counts!.map((row) => [row.number, row.evidenceCount, row.missingEvidence])).toEqual([[1, 7, 1], [11, 7, 1]]);
    // Failed reads count as absent: gaps from the badge, no money, 14 empty days.
    expect(view.gaps).toEqual({ open: 3, bySeverity: {}, top: [] });
    expect(view.money).toBeNull();
    expect(view.activity.days).toHaveLength(14);
    expect(view.review.pending).toBe(2);
  });

  it('has no readiness and no counts for a case that is not a litigation case', async () => {
    answers.set(`${base}/counts`, { items: [count(1, 2, 4)], total: 1 });
    const view = await loadDashboard({ ...matter, practiceArea: 'COMMERCIAL_CONTRACTS' }, full);
    expect([view.readiness, view.counts]).toEqual([null, null]);
  });

  it('sums damages in cents and counts as documented only items with evidence and inputs', async () => {
    const damage = (amount: string, evidence: number, inputs: number) => ({ amountClaimed: amount, currency: 'EUR', evidence: Array(evidence).fill({ id: 'e', label: 'E' }), inputs: Array(inputs).fill({}) });
    answers.set(`${base}/damages`, { items: [damage('0.10', 1, 1), damage('0.20', 1, 0), damage('1000.05', 0, 2)], total: 3 });
    const view = await loadDashboard(matter, full);
    expect(view.money).toEqual({ currency: 'EUR', claimed: '1000.35', documented: '0.10', items: 3, documentedItems: 1 });
  });

  it('drops read-type rows and fills the list from the audit log for a user who may read it', async () => {
    const served = sampleDashboard('other');
    served.activity = {
      days: Array(14).fill(0),
      total: 2,
      recent: [
        { id: 'a1', at: '2024-10-14T08:00:00Z', actorLabel: 'Dana', action: 'evidence.download', entityLabel: null, link: null },
        { id: 'a2', at: '2024-10-14T07:00:00Z', actorLabel: 'Dana', action: 'evidence.register', entityLabel: null, link: { kind: 'deadline', id: 'd', label: 'D' } },
      ],
    };
    served.today = '2024-10-14';
    answers.set(`${base}/dashboard`, served);
    answers.set(`${base}/audit`, { items: [audit('a2', '2024-10-14T07:00:00Z', 'evidence.register'), audit('a3', '2024-10-14T09:00:00Z', 'fact.update')], nextCursor: null, total: 2 });

    const withAudit = await loadDashboard(matter, full);
    expect(withAudit.partial).toBe(false);
    expect(withAudit.activity.recent.map((row) => row.id)).toEqual(['a3', 'a2']);
    expect(withAudit.activity.total).toBe(2);

    const without = await loadDashboard(matter, canFrom([]));
    expect(without.activity.recent.map((row) => [row.id, row.link])).toEqual([['a2', null]]);
  });
});
