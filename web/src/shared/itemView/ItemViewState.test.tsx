// @vitest-environment jsdom
import { fireEvent, render, screen } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';

import type { ReadState } from '../readFailed';
import { ItemState } from './ItemViewState';

const failedWith = (error: unknown, retry = vi.fn()): ReadState => ({ loading: false, failed: true, error, retry });

describe('an item view before its item', () => {
  it.each([
    ['not there', { status: 404, code: 'not_found', message: 'Not found.' }, undefined, 'Not found', false],
    ['refused by the server', { status: 500, code: 'http', message: 'The server answered 500.' }, undefined, 'Can’t open this fact', true],
    ['unreachable', { status: 0, code: 'network', message: 'The service can’t be reached.' }, undefined, 'Can’t open this fact', true],
    ['worded by its kind', { status: 500, code: 'http', message: 'The server answered 500.' }, 'Can’t open these facts', 'Can’t open these facts', true],
    ['not there, whatever its kind words', { status: 404, code: 'not_found', message: 'Not found.' }, 'Can’t open these facts', 'Not found', false],
  ])('says so when %s, offering to read again only what may be there', (_name, error, cannotOpen, said, offered) => {
    const retry = vi.fn();
    render(
      <ItemState thing="fact" cannotOpen={cannotOpen} read={failedWith(error, retry)} ready={false}>
        {() => <p>The fact</p>}
      </ItemState>,
    );
    expect(screen.getByRole('alert').textContent).toBe(said);
    const button = screen.queryByRole('button', { name: 'Try again' });
    expect(button !== null).toBe(offered);
    if (button) fireEvent.click(button);
    expect(retry).toHaveBeenCalledTimes(offered ? 1 : 0);
  });

  it('opens while it is read again, and shows the item once it is there', () => {
    const state = (read: ReadState, ready: boolean) => (
      <ItemState thing="fact" read={read} ready={ready}>
        {() => <p>The fact</p>}
      </ItemState>
    );
    const view = render(state({ loading: true, failed: false, error: null, retry: () => {} }, false));
    expect(screen.getByText('Opening…')).toBeTruthy();
    expect(screen.queryByRole('alert')).toBeNull();
    view.rerender(state({ loading: false, failed: false, error: null, retry: () => {} }, true));
    expect(screen.getByText('The fact')).toBeTruthy();
  });
});
