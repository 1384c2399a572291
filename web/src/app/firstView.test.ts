import { afterEach, describe, expect, it, vi } from 'vitest';

import { FIRST_VIEW_MARK, markFirstView } from './firstView';

describe('markFirstView', () => {
  afterEach(() => {
    performance.clearMarks(FIRST_VIEW_MARK);
    vi.useRealTimers();
  });

  it('marks once, after the frame that shows the view, however often it is called', async () => {
    markFirstView();
    markFirstView();
    expect(performance.getEntriesByName(FIRST_VIEW_MARK)).toHaveLength(0);
    await vi.waitFor(() => expect(performance.getEntriesByName(FIRST_VIEW_MARK)).toHaveLength(1));
    markFirstView();
    await new Promise((resolve) => setTimeout(resolve, 50));
    expect(performance.getEntriesByName(FIRST_VIEW_MARK)).toHaveLength(1);
  });
});
