// @vitest-environment jsdom
import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { act, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { useState } from 'react';
import { beforeEach, describe, expect, it, vi } from 'vitest';

import type { AreaListProps } from '../../shared/viewContext/context';
import { registerArea } from '../../areas/registry/views';
import type { MatterDetail } from '../../service/contract';
import { CaseWindow } from './CaseWindow';

const detail = (over: Partial<MatterDetail> = {}): MatterDetail => ({
  id: 'm1',
  name: 'Harlow v. Brightline',
  caption: 'HARLOW v. BRIGHTLINE',
  court: null,
  caseNumber: null,
  practiceArea: 'LITIGATION',
  role: 'LEAD_ATTORNEY',
  closedAt: null,
  firm: { id: 'f', name: 'Firm' },
  description: null,
  filedAt: null,
  judge: null,
  capabilities: ['matter.read'],
  standing: { firm: 'ok', readOnlyUntil: null, suspended: false, closed: false, moduleHeld: true },
  badges: { evidence: 3, unresolved: 0, gaps: 0, affidavits: 0, review: 0, tasks: 0, deadlines: 0 },
  ...over,
});

let answer: () => Promise<unknown>;

vi.mock('../../service/backend', () => ({
  currentBackend: () => ({
    kind: 'sample',
    me: async () => ({ id: 'u', name: 'Dana Whitlock' }),
    matters: async () => [],
    matter: () => answer(),
    evidence: async () => ({ items: [], nextCursor: null, total: 0 }),
    evidenceItem: async () => null,
  }),
}));

// An evidence list that holds typed text and asks for a preview, standing in for the real one; it
// counts its drawings.
let evidenceDrawn = 0;
function EvidenceList({ context }: AreaListProps) {
  evidenceDrawn += 1;
  const [text, setText] = useState('');
  return (
    <div>
      <input aria-label="Note" value={text} onChange={(event) => setText(event.target.value)} />
      <button type="button" onClick={() => context.quickLook('suggestion', '7', 'Suggestion 7')}>
        Look
      </button>
    </div>
  );
}
// The evidence folder's own views stand aside for this test's stand-in.
vi.mock('../../areas/evidence/index.ts', () => ({}));
registerArea({ id: 'evidence', list: EvidenceList });

function renderCase(counts?: unknown) {
  const client = new QueryClient({ defaultOptions: { queries: { retry: false, staleTime: Infinity } } });
  if (counts) client.setQueryData(['claims', 'counts', 'm1'], counts);
  render(
    <QueryClientProvider client={client}>
      <CaseWindow matterId="m1" />
    </QueryClientProvider>,
  );
  return client;
}

const refetch = (client: QueryClient) => act(() => client.refetchQueries({ queryKey: ['matter', 'm1'] }));
const tabTitles = () => screen.getAllByRole('tab').filter((tab) => tab.classList.contains('tab')).map((tab) => tab.textContent);

beforeEach(() => {
  answer = async () => detail();
});

describe('the case window', () => {
  it('keeps the case and what was typed through an outage, and its tabs through the error view', async () => {
    const client = renderCase();
    fireEvent.mouseDown(await screen.findByText('Evidence', { selector: '.tab-title' }), { button: 0 });
    fireEvent.change(screen.getByLabelText('Note'), { target: { value: 'half a thought' } });

    answer = () => Promise.reject({ status: 0, code: 'network', message: 'The service can’t be reached.' });
    await refetch(client);
    expect(await screen.findByText('Offline')).toBeTruthy();
    expect((screen.getByLabelText('Note') as HTMLInputElement).value).toBe('half a thought');

    answer = () => Promise.reject({ status: 401, code: 'signed_out', message: 'Signed out.' });
    await refetch(client);
    expect(await screen.findByText('Signed out')).toBeTruthy();
    expect(screen.queryByRole('tab')).toBeNull();

    answer = async () => detail();
    await refetch(client);
    await waitFor(() => expect(tabTitles()).toEqual(['Overview', 'Evidence']));
    expect(screen.getByRole('tab', { selected: true }).textContent).toBe('Evidence');
    expect(screen.getByText('Sample case')).toBeTruthy();
  });

  it.each([
    [{ status: 404, code: 'not_found', message: 'Not found.' }, 'You’re not on this case'],
    [{ status: 0, code: 'network', message: 'The service can’t be reached.' }, 'Can’t open this case'],
  ])('shows the error view when the first read fails with %j', async (failure, title) => {
    answer = () => Promise.reject(failure);
    renderCase();
    expect(await screen.findByRole('heading', { name: title })).toBeTruthy();
    expect(screen.getByRole('button', { name: 'Cases' })).toBeTruthy();
  });

  it('previews an item in Quick Look, opens it in a tab, and closes with Space', async () => {
    renderCase();
    fireEvent.mouseDown(await screen.findByText('Evidence', { selector: '.tab-title' }), { button: 0 });
    fireEvent.click(screen.getByRole('button', { name: 'Look' }));
    const preview = screen.getByRole('dialog', { name: 'Suggestion 7' });
    expect(within(preview).getByText('No preview')).toBeTruthy();
    fireEvent.click(within(preview).getByRole('button', { name: 'Open' }));
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(tabTitles()).toEqual(['Overview', 'Evidence', 'Suggestion 7']);
    expect(screen.getByRole('tab', { selected: true }).textContent).toBe('Suggestion 7');

    fireEvent.mouseDown(screen.getByText('Evidence', { selector: '.tab-title' }), { button: 0 });
    fireEvent.click(screen.getByRole('button', { name: 'Look' }));
    await act(() => new Promise((resolve) => setTimeout(resolve)));
    fireEvent.keyDown(document.body, { key: ' ' });
    expect(screen.queryByRole('dialog')).toBeNull();
  });

  it('does not draw a hidden tab again when the window redraws for a new read of the case', async () => {
    const client = renderCase();
    await screen.findByText('Harlow v. Brightline', { selector: '.case-switch-name' });
    await waitFor(() => expect(evidenceDrawn).toBeGreaterThan(0));
    const drawn = evidenceDrawn;
    answer = async () => detail({ name: 'Harlow Logistics v. Brightline' });
    await refetch(client);
    expect(await screen.findByText('Harlow Logistics v. Brightline', { selector: '.case-switch-name' })).toBeTruthy();
    expect(evidenceDrawn).toBe(drawn);
    fireEvent.mouseDown(screen.getByText('Evidence', { selector: '.tab-title' }), { button: 0 });
    expect(evidenceDrawn).toBeGreaterThan(drawn);
  });

  it('lists the counts in the navigator in Roman numerals', async () => {
    renderCase({ items: [{ number: 14, title: 'Fraud' }, { number: 40, title: 'Conversion' }], total: 2 });
    expect((await screen.findByTitle('Count XIV · Fraud')).textContent).toBe('XIVFraud');
    expect(screen.getByTitle('Count XXXX · Conversion')).toBeTruthy();
    fireEvent.click(screen.getByTitle('Count XIV · Fraud'));
    expect(screen.getByRole('tab', { selected: true }).textContent).toBe('Count XIV · Fraud');
    fireEvent.click(screen.getByRole('button', { name: 'Hide counts' }));
    expect(within(screen.getByRole('navigation')).queryByTitle('Count XIV · Fraud')).toBeNull();
    expect(window.localStorage.getItem('qv.nav.counts')).toBe('closed');
  });

  it('shows no Ask AI and no review queue to a user without the capabilities', async () => {
    renderCase();
    await screen.findByText('Overview', { selector: '.nav-label' });
    expect(screen.queryByRole('button', { name: 'Ask AI' })).toBeNull();
    expect(screen.queryByText('Review queue')).toBeNull();
  });
});
