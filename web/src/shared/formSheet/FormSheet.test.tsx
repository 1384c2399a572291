// @vitest-environment jsdom
import { fireEvent, render, screen, waitFor } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';

import { TextInput } from '../fields';
import { FormSheet } from './FormSheet';

describe('an area’s form sheet', () => {
  it.each([
    [true, 1],
    [false, 0],
  ])('closes only when the action succeeds (%s)', async (succeeds, closes) => {
    let finish: (ok: boolean) => void = () => {};
    const onClose = vi.fn();
    render(
      <FormSheet title="Edit" onClose={onClose} onSubmit={() => new Promise<boolean>((resolve) => (finish = resolve))}>
        <TextInput defaultValue="typed" aria-label="Name" />
      </FormSheet>,
    );
    fireEvent.click(screen.getByRole('button', { name: 'Save' }));
    expect((screen.getByRole('button', { name: 'Saving…' }) as HTMLButtonElement).disabled).toBe(true);
    finish(succeeds);
    await waitFor(() => expect(screen.getByRole('button', { name: 'Save' })).toBeTruthy());
    expect(onClose).toHaveBeenCalledTimes(closes);
    expect((screen.getByLabelText('Name') as HTMLInputElement).value).toBe('typed');
  });
});
