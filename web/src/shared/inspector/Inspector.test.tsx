import { fireEvent, render, screen } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';

import { READ_DONE } from '../readFailed';
import { Inspector } from './Inspector';

const sections = [{ title: 'Elements', count: 0, content: <ul /> }];

describe('the inspector', () => {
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
