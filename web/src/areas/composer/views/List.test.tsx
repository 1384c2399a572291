// @vitest-environment jsdom
// The Composer list behind another tab of the case window: each save of an open document marks
// its documents stale, and the list is read again but drawn only once its tab is shown.
import { QueryClientProvider, useQuery } from '@tanstack/react-query';
import { render, screen } from '@testing-library/react';
import { beforeEach, describe, expect, it, vi } from 'vitest';

import { composerQueries, refreshDocumentList } from '../../../composer/documents/data';
import { sampleChange, sampleDocuments } from '../../../composer/documents/sample';
import type { DocumentMeta } from '../../../composer/documents/types';
import { queryClient } from '../../../service/queryClient';
import { resetSampleData } from '../../../shared/sample';
import { SAMPLE_MATTER_ID as MATTER } from '../../../shared/sample/world';
import { testAreaContext } from '../../../shared/viewContext/areaContext.test-support';
import { ShownContext } from '../../../shared/viewContext/shown';
import { ComposerList } from './List';

// The rows the list is drawn from, noted each time it makes them: a stand-in that counts its drawings.
const drawnTitles: string[][] = [];
vi.mock('../rows', async (real) => {
  const rows = await real<typeof import('../rows')>();
  return {
    ...rows,
    documentRows: (items: readonly DocumentMeta[], ...rest: Parameters<typeof rows.documentRows> extends [unknown, ...infer R] ? R : never) => {
      drawnTitles.push(items.map((meta) => meta.title));
      return rows.documentRows(items, ...rest);
    },
  };
});

const context = testAreaContext(MATTER);

// Another reader of the same list, on screen: once it shows what was read, every reader of the
// list has been told.
function Shown() {
  const read = useQuery(composerQueries.documents(MATTER));
  return <p data-testid="shown">{read.data?.items[0]?.title}</p>;
}

function list(shown: boolean) {
  return (
    <QueryClientProvider client={queryClient}>
      <Shown />
      <ShownContext value={shown}>
        <ComposerList context={context} />
      </ShownContext>
    </QueryClientProvider>
  );
}

beforeEach(() => {
  resetSampleData();
  queryClient.clear();
  drawnTitles.length = 0;
});

describe('the Composer list behind another tab', () => {
  it('is not drawn again for a save while hidden, and shows the saved list once shown', async () => {
    const first = sampleDocuments(MATTER).items[0]!;
    const view = render(list(true));
    await vi.waitFor(() => expect(drawnTitles.at(-1)).toContain(first.title));
    view.rerender(list(false));

    sampleChange(MATTER, first.id, { title: 'Reply in support' });
    await refreshDocumentList(MATTER);
    await vi.waitFor(() => expect(screen.getByTestId('shown').textContent).toBe('Reply in support'));
    expect(drawnTitles.flat()).not.toContain('Reply in support');

    view.rerender(list(true));
    await vi.waitFor(() => expect(drawnTitles.at(-1)).toContain('Reply in support'));
    view.unmount();
  });
});
