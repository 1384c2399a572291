// @vitest-environment jsdom
import { QueryClient } from '@tanstack/react-query';
import { cleanup, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';

import { resetSampleData, SAMPLE_MATTER_ID, sampleTable } from '../../shared/sample';
import { undoLast, undoStore } from '../../shared/undo';
import type { AreaContext } from '../../shared/viewContext/context';
import { acceptable, decideSuggestions, decisionLabel, refreshAfterDecision } from './actions';
import { suggestionView, type SuggestionView } from './data';
import { samplePending } from './sample';
import { ReviewInspector } from './views/Inspector';
import { acceptLabel, reviewMenu } from './views/List';

afterEach(() => {
  cleanup();
  resetSampleData();
  undoStore.set([]);
});

const pending = (): SuggestionView[] => samplePending(SAMPLE_MATTER_ID).items.map(suggestionView);
const statusOf = (id: string) => sampleTable('suggestions').find((row) => row.id === id)?.status;

function pickOneHeld(): [SuggestionView, SuggestionView] {
  const rows = pending();
  const held = rows.find((row) => row.heldAt !== null)!;
  const free = rows.find((row) => row.heldAt === null)!;
  return [free, held];
}

function menuLabels(chosen: SuggestionView[]) {
  return reviewMenu(chosen, () => undefined, () => undefined).map((entry) => (entry === 'separator' ? entry : [entry.label, !!entry.disabled]));
}

describe('decisions on suggestions', () => {
  it('starts with six pending suggestions of several agents and kinds, one held', () => {
    const rows = pending();
    expect(rows).toHaveLength(6);
    expect(new Set(rows.map((row) => row.agent)).size).toBeGreaterThan(3);
    expect(new Set(rows.map((row) => row.kind)).size).toBeGreaterThan(3);
    expect(rows.filter((row) => row.heldAt !== null)).toHaveLength(1);
  });

  it('with two selected and one held, the toolbar’s “Accept” and the menu’s “Accept 2” accept the free one', async () => {
    const [free, held] = pickOneHeld();
    expect(acceptLabel(acceptable([free, held]).length)).toBe('Accept');
    expect(menuLabels([free, held])).toEqual([
      ['Accept 2', false],
      ['Reject 2', false],
    ]);
    expect(menuLabels([held])).toEqual([
      ['Accept', true],
      ['Reject', false],
    ]);
    expect(await decideSuggestions(SAMPLE_MATTER_ID, [free, held], 'accept')).toBe(true);
    expect([statusOf(free.id), statusOf(held.id)]).toEqual(['ACCEPTED', 'PENDING']);
    expect(undoStore.get().at(-1)?.label).toBe(`Accepted “${free.title}”`);
  });

  it('rejects both with “Reject 2”, the held one too', async () => {
    const [free, held] = pickOneHeld();
    await decideSuggestions(SAMPLE_MATTER_ID, [free, held], 'reject');
    expect([statusOf(free.id), statusOf(held.id)]).toEqual(['REJECTED', 'REJECTED']);
    expect(undoStore.get().at(-1)?.label).toBe('Rejected 2 suggestions');
  });

  it('reopens all three on undo after accepting three, and they return to the queue', async () => {
    const three = pending().filter((row) => row.heldAt === null).slice(0, 3);
    await decideSuggestions(SAMPLE_MATTER_ID, three, 'accept');
    expect(pending()).toHaveLength(3);
    expect(decisionLabel('accept', three)).toBe('Accepted 3 suggestions');
    await undoLast();
    expect(three.map((row) => statusOf(row.id))).toEqual(['PENDING', 'PENDING', 'PENDING']);
    expect(pending()).toHaveLength(6);
  });

  it('refreshes every cached read but the signed-in user and the case list', async () => {
    const client = new QueryClient();
    const keys = [['me'], ['matters'], ['matter', 'm'], ['claims', 'facts', 'm'], ['review', 'pending', 'm'], ['evidence', 'm']];
    for (const key of keys) client.setQueryData(key, 1);
    await refreshAfterDecision(client);
    const stale = keys.filter((key) => client.getQueryState(key)?.isInvalidated).map((key) => key[0]);
    expect(stale).toEqual(['matter', 'claims', 'review', 'evidence']);
  });
});

describe('the inspector’s decision', () => {
  const none = () => undefined;
  const context: AreaContext = {
    matterId: SAMPLE_MATTER_ID, openArea: none, openItem: none, openWindow: none, quickLook: none, inspector: true,
    toggleInspector: none, setStatus: none, can: () => true, readOnly: false, askAi: none,
  };

  it.each([
    ['held', true],
    ['free', false],
  ])('for a %s suggestion disables Accept: %s, and keeps Reject', (which, disabled) => {
    const [free, held] = pickOneHeld();
    const row = which === 'held' ? held : free;
    render(<ReviewInspector context={context} row={row} mayReview onAccept={none} onReject={none} />);
    expect((screen.getByRole('button', { name: 'Accept' }) as HTMLButtonElement).disabled).toBe(disabled);
    expect((screen.getByRole('button', { name: 'Reject' }) as HTMLButtonElement).disabled).toBe(false);
    expect(screen.queryAllByText('Held').length > 0).toBe(disabled);
    expect(screen.getByText(`${row.kindLabel} · ${row.agentName} agent`)).toBeTruthy();
  });
});
