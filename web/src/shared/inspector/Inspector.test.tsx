// @vitest-environment jsdom
import { fireEvent, render, screen } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';

import { READ_DONE } from '../readFailed';
import { Inspector } from './Inspector';

const RLO = '\u202E';
const sections = [{ title: 'Elements', count: 0, content: <ul /> }];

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

  it('keeps the row’s own lines and puts the failure of its details in place of their sections', () => {
    const retry = vi.fn();
    render(
      <Inspector
        title="Breach of contract"
        fields={[{ label: 'Facts', value: '3' }]}
        sections={sections}
        read={{ loading: false, failed: true, error: { status: 500, code: 'http', message: 'The server answered 500.' }, retry }}
      />,
    );
    expect(screen.getByText('Facts')).toBeTruthy();
    expect(screen.queryByText('Elements')).toBeNull();
    expect(screen.getByRole('alert').textContent).toBe('The server answered 500.');
    fireEvent.click(screen.getByRole('button', { name: 'Try again' }));
    expect(retry).toHaveBeenCalledOnce();
  });

  it('shows its sections once the details are read', () => {
    render(<Inspector title="Breach of contract" sections={sections} read={READ_DONE} />);
    expect(screen.getByText('Elements')).toBeTruthy();
    expect(screen.queryByRole('alert')).toBeNull();
  });
});
