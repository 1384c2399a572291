// @vitest-environment jsdom
// A document's own window comes with a chunk of its own: until that chunk is read the window
// says it is opening, from its first frame, rather than showing nothing.
import { render, screen } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';

import { ViewSwitch } from './ViewSwitch';

vi.mock('../windows/item/ItemWindow', () => ({
  ItemWindow: ({ id }: { id: string }) => <main>the item window of {id}</main>,
}));

describe('the item window while its chunk is on its way', () => {
  it('says "Opening…" from the first render until the window is there', async () => {
    render(<ViewSwitch choice={{ view: 'item', matterId: 'matter-1', kind: 'document', id: 'doc-3' }} />);
    expect(screen.getByText('Opening…')).toBeTruthy();
    await screen.findByText('the item window of doc-3');
    expect(screen.queryByText('Opening…')).toBeNull();
  });
});
