// @vitest-environment jsdom
import { fireEvent, render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { describe, expect, it, vi } from 'vitest';

import { ConfirmSheet } from './ConfirmSheet';
import { Field, TextInput } from './fields';
import { Sheet } from './Sheet';

function renderSheet(props: Partial<Parameters<typeof Sheet>[0]> = {}) {
  const onCancel = vi.fn();
  const onSubmit = vi.fn();
  render(
    <Sheet title="Edit fact" onCancel={onCancel} onSubmit={onSubmit} {...props}>
      <Field label="Text">
        <TextInput defaultValue="The contract was signed." />
      </Field>
    </Sheet>,
  );
  return { onCancel, onSubmit };
}

describe('Sheet', () => {
  it('is a labelled dialog with the focus in its first field', () => {
    renderSheet();
    expect(screen.getByRole('dialog', { name: 'Edit fact' })).toBeTruthy();
    expect(document.activeElement).toBe(screen.getByRole('textbox'));
  });

  it('takes Escape for the innermost sheet: it cancels and nothing behind it sees the key', () => {
    const windowHandler = vi.fn();
    const viewHandler = vi.fn();
    const outerCancel = vi.fn();
    window.addEventListener('keydown', windowHandler);
    render(
      <div onKeyDown={viewHandler}>
        <Sheet title="Edit" onCancel={outerCancel} onSubmit={() => {}}>
          <TextInput />
        </Sheet>
      </div>,
    );
    const onCancel = vi.fn();
    render(
      <Sheet title="Inner" onCancel={onCancel} onSubmit={() => {}}>
        <TextInput />
      </Sheet>,
    );
    fireEvent.keyDown(screen.getAllByRole('textbox')[0]!, { key: 'Escape' });
    window.removeEventListener('keydown', windowHandler);

    expect(onCancel).toHaveBeenCalledOnce();
    expect(outerCancel).not.toHaveBeenCalled();
    expect(windowHandler).not.toHaveBeenCalled();
    expect(viewHandler).not.toHaveBeenCalled();
  });

  it('submits with Enter in a field and with the button', async () => {
    const { onSubmit } = renderSheet({ submitLabel: 'Update' });
    await userEvent.type(screen.getByRole('textbox'), '{Enter}');
    await userEvent.click(screen.getByRole('button', { name: 'Update' }));
    expect(onSubmit).toHaveBeenCalledTimes(2);
  });

  it.each([
    ['busy', { busy: true }, 'Saving…'],
    ['unable to submit', { canSubmit: false }, 'Save'],
  ])('does not submit while %s', async (_, props, label) => {
    const { onSubmit } = renderSheet(props);
    const button = screen.getByRole('button', { name: label });
    expect(button).toHaveProperty('disabled', true);
    await userEvent.type(screen.getByRole('textbox'), '{Enter}');
    expect(onSubmit).not.toHaveBeenCalled();
  });

  it('cancels on a press on the scrim, not on one inside the sheet', () => {
    const { onCancel } = renderSheet();
    fireEvent.mouseDown(screen.getByRole('dialog'));
    expect(onCancel).not.toHaveBeenCalled();
    fireEvent.mouseDown(document.querySelector('.sheet-scrim')!);
    expect(onCancel).toHaveBeenCalledOnce();
  });
});

describe('ConfirmSheet', () => {
  it('is a narrow danger sheet whose submit confirms', async () => {
    const onConfirm = vi.fn();
    render(
      <ConfirmSheet title="Delete Fact 3?" confirmLabel="Delete" onCancel={() => {}} onConfirm={onConfirm}>
        This can’t be undone.
      </ConfirmSheet>,
    );
    const dialog = screen.getByRole('dialog', { name: 'Delete Fact 3?' });
    expect(dialog.style.width).toBe('440px');
    const confirm = screen.getByRole('button', { name: 'Delete' });
    expect(confirm.className).toContain('danger');
    await userEvent.click(confirm);
    expect(onConfirm).toHaveBeenCalledOnce();
  });
});
