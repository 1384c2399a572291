// The cases window's list of a user with 100,000 cases, from the answer to its first paint.
import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { flushSync } from 'react-dom';
import { createRoot } from 'react-dom/client';

import '../../src/app/app.css';
import type { MatterSummary } from '../../src/service/contract';
import { queryKeys } from '../../src/service/queryKeys';
import { CaseList } from '../../src/windows/cases/CaseList';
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
const FIRMS = [{ id: 'f1', name: 'Lindqvist Partners', canOpenCases: true }];

/** The cases window over `matters`, drawn from answers already in the cache. */
function caseWindow(matters: MatterSummary[]) {
  return (host: HTMLElement) => {
    // The answers are in the cache already, as once the window's reads have come back; never
    // stale, so that nothing is asked again while it is timed.
    const client = new QueryClient({ defaultOptions: { queries: { staleTime: Infinity, retry: false } } });
    client.setQueryData(queryKeys.matters(), matters);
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
  };
}

// Against the same window with a hundredth of the cases: drawing only the rows in view, the
// window pays for the other 99,000 only in ordering them (about ten times the small list's
// whole cost). A window that drew every row would cost thousands of times more: a plain table of
// the 100,000 rows takes minutes a round here, too long to time in turn with the list.
bench('case list first paint, 100,000 cases', {
  run: caseWindow(MATTERS),
  reference: caseWindow(MATTERS.slice(0, COUNT / 100)),
  referenceLabel: 'the same window with 1,000 cases',
  target: 20,
});

exposeBenchmarks();
