// @vitest-environment jsdom
import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { cleanup, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';

import type { FirmChoice } from '../../service/contract';
import { NewCaseWindow } from './NewCaseWindow';

const answer = vi.hoisted(() => ({ current: (): Promise<FirmChoice[]> => Promise.resolve([]) }));

vi.mock('./data', async (original) => ({
  ...(await original<typeof import('./data')>()),
  firmsQuery: () => ({ queryKey: ['firms'], queryFn: () => answer.current() }),
}));

const firm = (id: string, name: string, canOpenCases = true): FirmChoice => ({
  id, name, role: 'OWNER', canOpenCases, empty: false, practiceAreas: ['LITIGATION'], litigation: true,
});

function show(firms: () => Promise<FirmChoice[]>) {
  answer.current = firms;
  const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  return render(
    <QueryClientProvider client={client}>
      <NewCaseWindow />
    </QueryClientProvider>,
  );
}

afterEach(cleanup);

describe('the new-case window’s start', () => {
  it('offers a Firm select for two firms that can open cases, the first chosen', async () => {
    show(async () => [firm('f1', 'Lindqvist Partners'), firm('f2', 'Ortiz Law', false), firm('f3', 'Brandt & Co')]);
    const select = (await screen.findByLabelText('Firm')) as HTMLSelectElement;
    expect([...select.options].map((option) => option.text)).toEqual(['Lindqvist Partners', 'Brandt & Co']);
    expect(select.value).toBe('f1');
    expect(screen.getByRole('heading', { level: 1 }).textContent).toBe('Open a Case from a Pleading');
  });

  it('shows no select for one firm', async () => {
    show(async () => [firm('f1', 'Lindqvist Partners')]);
    await screen.findByText('Drop the Pleading Here');
    expect(screen.queryByLabelText('Firm')).toBeNull();
  });

  it.each([
    ['no firm that can open cases', async () => [firm('f1', 'Lindqvist Partners', false)], 'You can’t open cases', true],
    ['a failed firm list', () => Promise.reject({ status: 0, code: 'network', message: 'Offline.' }), 'Can’t reach Quorvane', false],
  ] as const)('with %s says so, with only Close', async (_, firms, heading, hint) => {
    show(firms as () => Promise<FirmChoice[]>);
    expect((await screen.findByRole('heading', { level: 1 })).textContent).toBe(heading);
    const text = 'Opening a case needs an owner, administrator or lead attorney of a firm. Ask your firm\'s administrator.';
    expect(screen.queryByText(text) !== null).toBe(hint);
    expect(screen.getAllByRole('button').map((button) => button.textContent)).toEqual(['Close']);
  });
});
