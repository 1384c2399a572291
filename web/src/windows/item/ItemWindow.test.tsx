// @vitest-environment jsdom
import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { fireEvent, render, screen } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';

import type { ItemViewProps } from '../../shared/viewContext/context';
import { registerArea } from '../../areas/registry/views';
import { openItemWindow } from '../../service/windows';
import { ItemWindow } from './ItemWindow';

vi.mock('../../service/backend', () => ({
  currentBackend: () => ({ matter: async () => ({ id: 'm1', name: 'Harlow v. Brightline', capabilities: [], standing: null }) }),
}));
vi.mock('../../service/windows', async (original) => ({
  ...(await original<typeof import('../../service/windows')>()),
  openItemWindow: vi.fn(async () => undefined),
}));

function EvidenceItem({ context, itemId, mode }: ItemViewProps) {
  return (
    <div>
      <p>
        {itemId} in {mode}
      </p>
      <button type="button" onClick={() => context.askAi('Why?')}>
        Ask
      </button>
      <button type="button" onClick={() => context.openItem('fact', '3', 'Fact 3')}>
        Fact
      </button>
    </div>
  );
}
// The evidence folder's own views stand aside for this test's stand-in.
vi.mock('../../areas/evidence/index.ts', () => ({}));
registerArea({ id: 'evidence', items: { evidence: EvidenceItem } });

function renderItem(kind: string) {
  document.title = 'HFI-0004';
  const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  render(
    <QueryClientProvider client={client}>
      <ItemWindow matterId="m1" kind={kind} id="hfi-0004" />
    </QueryClientProvider>,
  );
}

describe('the item window', () => {
  it('shows the item in window mode under its title and the case’s name', async () => {
    renderItem('evidence');
    expect(screen.getByText('hfi-0004 in window')).toBeTruthy();
    expect(await screen.findByText('HFI-0004 — Harlow v. Brightline')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Ask' }));
    expect(screen.getByText('Ask AI is in the case window')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Fact' }));
    expect(openItemWindow).toHaveBeenCalledWith('m1', 'fact', '3', 'Fact 3');
  });

  it('says so for a kind it has no view for', () => {
    renderItem('suggestion');
    expect(screen.getByText('Can’t open this item')).toBeTruthy();
  });
});
