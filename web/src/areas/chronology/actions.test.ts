import { beforeEach, describe, expect, it, vi } from 'vitest';

const calls: string[] = [];

vi.mock('./data', async (original) => {
  const actual = await original<typeof import('./data')>();
  return {
    ...actual,
    refreshChronology: vi.fn(async () => void calls.push('refresh')),
    deleteEvent: vi.fn(async (_matter: string, id: string) => {
      calls.push(`delete ${id}`);
      if (id === 'ev-2') throw { status: 500, code: 'server', message: 'No.' };
      return null;
    }),
    patchTransaction: vi.fn(async (_matter: string, _id: string, body: unknown) => {
      calls.push(`patch ${JSON.stringify(body)}`);
      return { version: '2' };
    }),
  };
});

import { deleteEvents, editTransaction, planInputs, transactionFields } from './actions';
import { makeDamage, makeEvent, makeTransaction } from './sample';

beforeEach(() => {
  calls.length = 0;
});

describe('chronology writes', () => {
  it('reads the chronology again when a delete of several fails part-way', async () => {
    const events = ['ev-1', 'ev-2', 'ev-3'].map((id) => makeEvent(id, { date: null, title: id }));
    expect(await deleteEvents('m', events)).toBe(false);
    expect(calls).toEqual(['delete ev-1', 'delete ev-2', 'refresh']);
  });

  it('sends a cleared text as null, so the clear is saved, with the version seen', async () => {
    const row = makeTransaction(1, { kind: 'FIAT_WIRE', status: 'DOCUMENTED', date: null, amount: '5.00', from: 'A', to: 'B', purpose: 'Fee', bank: 'Lake Bank' });
    expect(await editTransaction('m', row, { ...transactionFields(row), bank: '  ' })).toBe(true);
    expect(calls[0]).toBe('patch {"bank":null,"ifVersion":"1"}');
  });
});

describe('the inputs save plan', () => {
  const line = makeDamage(1, {
    code: 'D-1', category: 'OTHER', theory: 'Loss', formula: '[A] + [B]',
    inputs: [['A', '1', 'USD', null], ['B', '2', 'USD', null], ['C', '3', null, null]],
  });
  const row = (ordinal: number | undefined, label: string, value: string, unit = 'USD') => ({ ordinal, label, value, unit, evidenceCode: '', note: '' });

  it('deletes the removed, patches only what changed, and numbers new inputs above every ordinal', () => {
    const plan = planInputs(line, [row(1, 'A', '1'), row(2, ' B ', '5'), row(undefined, 'D', '4', ' '), row(undefined, 'E', '6')], '10.00');
    expect(plan.removed.map((input) => input.ordinal)).toEqual([3]);
    expect(plan.edited).toEqual([{ ordinal: 2, changes: { value: '5' }, former: { value: '2' } }]);
    expect(plan.added.map((input) => [input.ordinal, input.label, input.unit])).toEqual([[4, 'D', null], [5, 'E', 'USD']]);
    expect(plan.amount).toEqual({ to: '10.00', from: null });
  });

  it('leaves the amount alone when it is not set', () => {
    expect(planInputs(line, [row(1, 'A', '1'), row(2, 'B', '2'), row(3, 'C', '3', '')], undefined)).toEqual({ removed: [], edited: [], added: [] });
  });
});
