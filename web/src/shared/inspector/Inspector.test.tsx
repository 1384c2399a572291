import { render, screen } from '@testing-library/react';
import { describe, expect, it } from 'vitest';

import { Inspector } from './Inspector';

const RLO = '\u202E';

describe('the inspector', () => {
  // An override in a name would show "Invoice txt.exe" as "Invoice exe.txt".
  it('shows the service’s texts in their written order, in every part of it', async () => {
    render(
      <Inspector
        title={`Invoice ${RLO}txt.exe`}
        subtitle={`HFI-0001 · ${RLO}fdp.scr`}
        fields={[
          { label: 'Custodian', value: `D. ${RLO}rofakO` },
          { label: 'File', value: <span title={`${RLO}txt.exe`}>{`scan ${RLO}txt.exe`}</span> },
        ]}
        sections={[{ title: 'Notes', content: <p>{`Seen ${RLO}gnp.exe`}</p> }]}
      />,
    );
    const panel = await screen.findByRole('complementary', { name: 'Inspector' });
    expect(screen.getByRole('heading', { name: 'Invoice txt.exe' })).toBeTruthy();
    expect(panel.textContent).not.toMatch(/[\u202A-\u202E\u2066-\u2069]/);
    for (const text of ['HFI-0001 · fdp.scr', 'D. rofakO', 'scan txt.exe', 'Seen gnp.exe']) expect(screen.getByText(text)).toBeTruthy();
    expect(screen.getByText('scan txt.exe').getAttribute('title')).toBe('txt.exe');
  });
});
