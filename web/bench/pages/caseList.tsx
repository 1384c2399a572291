// The cases window's list of a user with 100,000 cases, from the answer to its first paint,
// against a plain HTML table of the same rows.
import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { flushSync } from 'react-dom';
import { createRoot } from 'react-dom/client';

import '../../src/app/app.css';
import type { MatterSummary } from '../../src/service/contract';
import { queryKeys } from '../../src/service/queryKeys';
import { CaseList } from '../../src/windows/cases/CaseList';
import { listCases, roleLabel } from '../../src/windows/cases/caseList';
import '../../src/windows/cases/cases.css';
import { bench, exposeBenchmarks } from '../bench';
import './bench.css';

const COUNT = 100_000;
const ROLES = ['LEAD_ATTORNEY', 'ATTORNEY', 'PARALEGAL', 'ADMINISTRATOR'] as const;
const COURTS = ['D. Mass.', 'S.D.N.Y.', null, 'N.D. Cal.'];

// In the service's order, not the list's: the window orders them itself.
const MATTERS: MatterSummary[] = Array.from({ length: COUNT }, (_, i) => {
  const n = (i * 7919) % COUNT;
  const number = String(n + 1).padStart(6, '0');
  return {
    id: `m${n}`,
    name: `Harlow ${number} v. Brightline Logistics`,
    caption: `HARLOW ${number} v. BRIGHTLINE LOGISTICS, INC.`,
    court: COURTS[n % COURTS.length]!,
    caseNumber: n % 5 === 0 ? null : `24-CV-${number}`,
    practiceArea: 'LITIGATION',
    role: ROLES[n % ROLES.length]!,
    closedAt: n % 10 === 0 ? '2024-01-01T00:00:00.000Z' : null,
    firm: { id: 'f1', name: 'Lindqvist Partners' },
  };
});
// The table is given the rows in the list's order, so that it does not pay for ordering them.
const LISTED = listCases(MATTERS, '');
const FIRMS = [{ id: 'f1', name: 'Lindqvist Partners', canOpenCases: true }];

bench('case list first paint, 100,000 cases', {
  run: (host) => {
    // The answers are in the cache already, as once the window's reads have come back; never
    // stale, so that nothing is asked again while it is timed.
    const client = new QueryClient({ defaultOptions: { queries: { staleTime: Infinity, retry: false } } });
    client.setQueryData(queryKeys.matters(), MATTERS);
    client.setQueryData(queryKeys.firms(), FIRMS);
    const root = createRoot(host);
    flushSync(() =>
      root.render(
        <QueryClientProvider client={client}>
          <CaseList onSignOut={() => {}} />
        </QueryClientProvider>,
      ),
    );
    return () => {
      root.unmount();
      client.clear();
    };
  },
  reference: (host) => {
    const table = document.createElement('table');
    const head = table.createTHead().insertRow();
    for (const label of ['Case', 'Number', 'Your role', 'Court']) head.insertCell().textContent = label;
    const body = table.createTBody();
    for (const matter of LISTED) {
      const line = body.insertRow();
      const name = line.insertCell();
      name.append(matter.name, document.createElement('br'), matter.caption);
      line.insertCell().textContent = matter.caseNumber ?? '—';
      line.insertCell().textContent = roleLabel(matter.role);
      line.insertCell().textContent = matter.court ?? '—';
    }
    host.append(table);
  },
  referenceLabel: 'plain HTML table of the same rows',
  target: 0.25,
});

exposeBenchmarks();
