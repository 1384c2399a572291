// @vitest-environment jsdom
import { render, screen } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';

import { TabStrip } from './TabStrip';
import { itemTab } from './tabs';

describe('the tab strip', () => {
  // An override in an item's title would show "Invoice txt.exe" as "Invoice exe.txt".
  it('shows an item’s title isolated and in its written order', () => {
    const tab = itemTab('evidence', 'ev-1', 'HFI-0001 \u202Etxt.exe');
    render(<TabStrip tabs={[tab]} active={tab.key} onActivate={vi.fn()} onClose={vi.fn()} onOpenWindow={vi.fn()} />);
    const shown = screen.getByRole('tab');
    const title = shown.querySelector('.tab-title')!;
    expect(title.tagName).toBe('BDI');
    expect(title.textContent).toBe('HFI-0001 txt.exe');
    expect(shown.getAttribute('title')).toBe('HFI-0001 txt.exe');
    // The close mark sits beside the tab, not inside it, and names the title as the tab shows it.
    expect(shown.querySelector('button')).toBeNull();
    expect(document.querySelector('.tab-close')?.getAttribute('title')).toBe('Close HFI-0001 txt.exe');
  });
});
