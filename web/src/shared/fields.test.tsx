// @vitest-environment jsdom
import { render, screen } from '@testing-library/react';
import { describe, expect, it } from 'vitest';

import { Field, Select, TextInput } from './fields';

/** What describes `element`, each as a screen reader reads an element named by its own label. */
const describedBy = (element: HTMLElement) =>
  (element.getAttribute('aria-describedby') ?? '')
    .split(/\s+/)
    .filter(Boolean)
    .map((id) => document.getElementById(id)?.getAttribute('aria-label') ?? document.getElementById(id)?.textContent);

describe('a field’s refusal', () => {
  it.each([
    ['a text box', 'textbox', () => <TextInput defaultValue="" />],
    ['a list of choices', 'combobox', () => <Select options={[{ value: 'a', label: 'A' }]} />],
  ])('describes %s without joining its name, and is announced', (_what, role, control) => {
    const { rerender } = render(<Field label="Client">{control()}</Field>);
    expect(screen.queryByRole('alert')).toBeNull();
    rerender(
      <Field label="Client" error="Enter who the firm acts for.">
        {control()}
      </Field>,
    );
    const input = screen.getByRole(role, { name: 'Client' });
    expect(describedBy(input)).toEqual(['Enter who the firm acts for.']);
    expect(input.getAttribute('aria-invalid')).toBe('true');
    expect(screen.getByRole('alert').textContent).toBe('Enter who the firm acts for.');

    rerender(<Field label="Client">{control()}</Field>);
    expect(describedBy(screen.getByRole(role, { name: 'Client' }))).toEqual([]);
    expect(input.hasAttribute('aria-invalid')).toBe(false);
  });
});
