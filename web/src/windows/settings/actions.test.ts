// @vitest-environment jsdom
import { beforeEach, describe, expect, it } from 'vitest';

import { queryClient } from '../../service/queryClient';
import { noticeStore } from '../../shared/notices';
import { resetSampleData, SAMPLE_MATTER_ID, sampleTable } from '../../shared/sample';
import { redoLast, redoStore, undoLast, undoStore } from '../../shared/undo';
import { changeRoleSample, deactivate, invite, saveSignature, setWall } from './actions';
import { invitePerson } from './data';
import { sampleSeats } from './sample';

const M = SAMPLE_MATTER_ID;

beforeEach(() => {
  resetSampleData();
  undoStore.set([]);
  redoStore.set([]);
  noticeStore.set([]);
  queryClient.clear();
});

const notices = () => noticeStore.get().map((notice) => notice.text);

describe('an ethical wall', () => {
  it('set, undone, redone and undone again lifts the wall each run made', async () => {
    const ids = () => sampleTable('firmScreens').map((wall) => wall.id);
    const before = ids();
    await expect(setWall(M, { userId: 'u-sample-marcus', confidentiality: 'AEO', reason: '  Conflict  ' })).resolves.toBe(true);
    const first = ids().filter((id) => !before.includes(id));
    expect(first).toHaveLength(1);
    expect(sampleTable('firmScreens').at(-1)?.reason).toBe('Conflict');
    await undoLast();
    expect(ids()).toEqual(before);
    await redoLast();
    const second = ids().filter((id) => !before.includes(id));
    expect(second).toHaveLength(1);
    expect(second[0]).not.toBe(first[0]);
    await undoLast();
    expect(ids()).toEqual(before);
    expect(notices().filter((text) => text.includes('error') || text.startsWith('Couldn'))).toEqual([]);
  });
});

describe('sample seats', () => {
  it('are counted from the people at each read', async () => {
    expect(sampleSeats(M)).toMatchObject({ attorneys: 2, paralegals: 1, attorneyCents: 99_000, paralegalCents: 19_900, monthlyCents: 118_900 });
    const marcus = sampleTable('firmPeople').find((person) => person.id === 'u-sample-marcus')!;
    await changeRoleSample(M, marcus, 'ADMINISTRATOR');
    expect(sampleSeats(M)).toMatchObject({ attorneys: 1, paralegals: 1 });
    await undoLast();
    expect(sampleSeats(M)).toMatchObject({ attorneys: 2, paralegals: 1 });
    const priya = sampleTable('firmPeople').find((person) => person.id === 'u-sample-priya')!;
    await deactivate(M, priya, false);
    await deactivate(M, priya, false);
    expect(sampleSeats(M)).toMatchObject({ attorneys: 2, paralegals: 0, paralegalCents: 0 });
    // Her walls go with her.
    expect(sampleTable('firmScreens').filter((wall) => wall.userId === 'u-sample-priya')).toEqual([]);
  });
});

describe('an invitation', () => {
  it('sends the address trimmed and in lower case', async () => {
    const person = await invitePerson(M, { name: '  Lee Park ', email: '  Lee.Park@Firm.Example ', role: 'PARALEGAL' });
    expect([person.name, person.email, person.status, person.seat]).toEqual(['Lee Park', 'lee.park@firm.example', 'INVITED', 'PARALEGAL']);
  });

  it('is refused for an address already in the firm, whatever its case', async () => {
    await expect(invite(M, { name: 'Again', email: 'MARCUS.REYES@whitlock-reyes.example', role: 'ATTORNEY' })).resolves.toBe(false);
    expect(notices()).toEqual(['Someone already uses that address.']);
    expect(sampleTable('firmPeople')).toHaveLength(4);
  });
});

describe('the signature details', () => {
  it('save the changed keys and undo with the old values', async () => {
    const account = sampleTable('settingsAccount');
    account.phone = '555-0100';
    await saveSignature({ phone: '555-0100' }, { phone: null });
    expect([account.barNumber, account.phone]).toEqual(['54210', null]);
    expect(notices()).toEqual(['Saved signature details']);
    await undoLast();
    expect([account.barNumber, account.phone]).toEqual(['54210', '555-0100']);
  });
});
