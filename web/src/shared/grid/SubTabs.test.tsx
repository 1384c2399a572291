// @vitest-environment jsdom
import { fireEvent, render, screen } from '@testing-library/react';
import { useState } from 'react';
import { describe, expect, it } from 'vitest';

import { SubTabs } from './ListToolbar';

const TABS = [
  { key: 'day', label: 'Day' },
  { key: 'expenses', label: 'Expenses', count: 3 },
  { key: 'report', label: 'Report' },
];

function Tabbed() {
  const [tab, setTab] = useState('day');
  return (
    <div>
      <SubTabs tabs={TABS} active={tab} onChange={setTab} />
      {tab === 'day' && <section>The day</section>}
      {tab === 'expenses' && <section>The expenses</section>}
      {tab === 'report' && <section>The report</section>}
    </div>
  );
}

const shown = () => screen.getByRole('tab', { selected: true });

describe('the sub-tabs', () => {
  it('name the part they show as its tab panel, whichever tab is shown', () => {
    render(<Tabbed />);
    for (const [label, text] of [['Day', 'The day'], ['Expenses3', 'The expenses'], ['Report', 'The report']] as const) {
      fireEvent.click(screen.getByRole('tab', { name: label }));
      const panel = screen.getByRole('tabpanel');
      expect(panel.textContent).toBe(text);
      expect(panel.getAttribute('aria-labelledby')).toBe(shown().id);
      expect(shown().getAttribute('aria-controls')).toBe(panel.id);
    }
  });

  it.each([
    ['ArrowRight', 'day', 'Expenses3'],
    ['ArrowRight', 'report', 'Day'],
    ['ArrowLeft', 'day', 'Report'],
    ['End', 'day', 'Report'],
    ['Home', 'report', 'Day'],
  ])('are one stop of the Tab order that %s moves along from %s', (key, from, to) => {
    render(<Tabbed />);
    fireEvent.click(screen.getByRole('tab', { name: TABS.find((tab) => tab.key === from)!.label + (from === 'expenses' ? '3' : '') }));
    shown().focus();
    fireEvent.keyDown(shown(), { key });
    expect(shown().textContent).toBe(to);
    expect(document.activeElement).toBe(shown());
    expect(screen.getAllByRole('tab').map((tab) => tab.tabIndex)).toEqual(screen.getAllByRole('tab').map((tab) => (tab === shown() ? 0 : -1)));
  });
});
