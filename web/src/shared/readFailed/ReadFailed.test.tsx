// @vitest-environment jsdom
import { fireEvent, render, screen } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';

import { READ_FALLBACK, ReadFailed } from './ReadFailed';

describe('a failed read', () => {
  it.each([
    ['the service’s own message', { status: 500, code: 'http', message: 'The server answered 500.' }, 'The server answered 500.'],
    ['an answer the page could not use', { status: 0, code: 'bad_response', message: 'The service answered with pages that never end.' }, 'The service answered with pages that never end.'],
    ['a plain text after the reading fallback', '  Command api_request not found ', `${READ_FALLBACK} Command api_request not found`],
    ['the reading fallback for nothing to say', null, READ_FALLBACK],
  ])('is announced with %s', (_name, error, said) => {
    render(<ReadFailed error={error} onRetry={() => {}} />);
    expect(screen.getByRole('alert').textContent).toBe(said);
  });

  it('offers a button that reads again, from the keyboard as from the pointer', () => {
    const retry = vi.fn();
    render(<ReadFailed error={null} onRetry={retry} />);
    const button = screen.getByRole('button', { name: 'Try again' });
    // Nothing else had the keys: the button takes them.
    expect(document.activeElement).toBe(button);
    fireEvent.click(button);
    expect(retry).toHaveBeenCalledOnce();
  });

  it('leaves the focus where the user put it', () => {
    render(
      <>
        <input aria-label="Filter" autoFocus />
        <ReadFailed error={null} onRetry={() => {}} />
      </>,
    );
    expect(document.activeElement).toBe(screen.getByRole('textbox', { name: 'Filter' }));
  });

  it('names what failed before why, and offers nothing without a way to read again', () => {
    render(<ReadFailed title="Can’t load your cases" error={{ code: 'network', message: 'The service can’t be reached.' }} />);
    expect(screen.getByRole('alert').textContent).toBe('Can’t load your casesThe service can’t be reached.');
    expect(screen.queryByRole('button')).toBeNull();
  });
});
