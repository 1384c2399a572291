// @vitest-environment jsdom
import { act, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { useState } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';

import { ListToolbar } from './ListToolbar';

afterEach(() => {
  vi.restoreAllMocks();
});

/**
 * Every read of the toolbar's widths, through a counting stand-in: each one lays out the page
 * in a browser. The toolbar wants `wanted` pixels and has 300.
 */
function measureToolbar(wanted: { px: number }): { reads: () => number } {
  let reads = 0;
  const isBar = (element: Element) => element.classList.contains('list-toolbar');
  const scrollWidth = Object.getOwnPropertyDescriptor(Element.prototype, 'scrollWidth')!.get!;
  const clientWidth = Object.getOwnPropertyDescriptor(Element.prototype, 'clientWidth')!.get!;
  vi.spyOn(Element.prototype, 'scrollWidth', 'get').mockImplementation(function (this: Element) {
    if (!isBar(this)) return scrollWidth.call(this);
    reads += 1;
    return wanted.px;
  });
  vi.spyOn(Element.prototype, 'clientWidth', 'get').mockImplementation(function (this: Element) {
    return isBar(this) ? 300 : clientWidth.call(this);
  });
  return { reads: () => reads };
}

/** A button of the toolbar's that changes its label by itself, with no render of the toolbar. */
function Renaming() {
  const [label, setLabel] = useState('Rename');
  return (
    <button type="button" className="btn" onClick={() => setLabel('Renamed to something much longer')}>
      <svg />
      {label}
    </button>
  );
}

function Toolbar({ label, onFilter }: { label: string; onFilter: (text: string) => void }) {
  return (
    <ListToolbar title="Evidence" total={3} inspector={{ shown: true, toggle: () => {} }} filter={{ value: '', onChange: onFilter }}>
      <button type="button" className="btn">
        <svg />
        {label}
      </button>
      <Renaming />
    </ListToolbar>
  );
}

describe('a toolbar that fits its room', () => {
  it('measures itself when what it holds changes, not each time the list around it draws', async () => {
    const wanted = { px: 280 };
    const { reads } = measureToolbar(wanted);
    // Each draw of the list hands the toolbar a new filter handler, as the list screens do.
    const { rerender } = render(<Toolbar label="Add files" onFilter={() => {}} />);
    const measured = reads();
    expect(measured).toBeGreaterThan(0);
    for (let draw = 0; draw < 5; draw += 1) rerender(<Toolbar label="Add files" onFilter={() => {}} />);
    expect(reads()).toBe(measured);

    // A label that grows past the room: measured, and the buttons give up their labels.
    wanted.px = 420;
    rerender(<Toolbar label="Add files to the case" onFilter={() => {}} />);
    expect(reads()).toBeGreaterThan(measured);
    const bar = document.querySelector('.list-toolbar')!;
    expect(bar.classList.contains('compact')).toBe(true);
    expect(screen.getByRole('button', { name: 'Add files to the case' }).title).toBe('Add files to the case');
  });

  it('measures itself when a control in it changes on its own', async () => {
    const { reads } = measureToolbar({ px: 280 });
    render(<Toolbar label="Add files" onFilter={() => {}} />);
    const measured = reads();
    await act(async () => {
      fireEvent.click(screen.getByRole('button', { name: 'Rename' }));
    });
    await waitFor(() => expect(reads()).toBeGreaterThan(measured));
  });
});
