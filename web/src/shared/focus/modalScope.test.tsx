// @vitest-environment jsdom
import { act, fireEvent, render, screen } from '@testing-library/react';
import { useRef, useState } from 'react';
import { describe, expect, it, vi } from 'vitest';

import { tabStops, useModalScope } from './modalScope';

function Modal({ name, onClose, children }: { name: string; onClose: () => void; children?: React.ReactNode }) {
  const box = useRef<HTMLDivElement>(null);
  useModalScope(box, { onEscape: onClose });
  return (
    <div ref={box} role="dialog" aria-modal="true" aria-label={name} tabIndex={-1}>
      <button type="button">First</button>
      {children}
      <button type="button">Last</button>
    </div>
  );
}

/** A page with an opener button, its modal while open, and what lies behind. */
function Page({ modal }: { modal?: (close: () => void) => React.ReactNode }) {
  const [open, setOpen] = useState(false);
  const close = () => setOpen(false);
  return (
    <>
      <button type="button" onClick={() => setOpen(true)}>
        Open
      </button>
      <button type="button">Behind</button>
      {open && (modal ? modal(close) : <Modal name="Sheet" onClose={close} />)}
    </>
  );
}

const button = (name: string) => screen.getByRole('button', { name });

describe('the modal scope', () => {
  it('takes the focus on opening and gives it back to the opener on Escape', () => {
    render(<Page />);
    button('Open').focus();
    fireEvent.click(button('Open'));
    // With no start of its own it holds the focus itself, so that a screen reader names it.
    expect(document.activeElement).toBe(screen.getByRole('dialog'));
    fireEvent.keyDown(document.activeElement!, { key: 'Escape' });
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(document.activeElement).toBe(button('Open'));
  });

  it.each([
    ['Tab on the last stop', 'Last', false, 'First'],
    ['Shift+Tab on the first stop', 'First', true, 'Last'],
    ['Tab from the dialog itself', null, false, 'First'],
    ['Shift+Tab from the dialog itself', null, true, 'Last'],
  ])('goes round inside on %s', (_, from, shiftKey, to) => {
    render(<Page />);
    button('Open').focus();
    fireEvent.click(button('Open'));
    const start = from === null ? screen.getByRole('dialog') : screen.getByRole('button', { name: from, hidden: true });
    act(() => start.focus());
    const event = fireEvent.keyDown(document.activeElement!, { key: 'Tab', shiftKey });
    expect(event).toBe(false);
    expect(document.activeElement).toBe(button(to));
  });

  it('takes back the focus that something put behind it', () => {
    render(<Page />);
    fireEvent.click(button('Open'));
    act(() => screen.getByRole('button', { name: 'Behind', hidden: true }).focus());
    expect(document.activeElement).toBe(button('First'));
  });

  it('lets Tab go on its own way away from the ends', () => {
    render(<Page modal={(close) => <Modal name="Sheet" onClose={close}><input aria-label="Middle" /></Modal>} />);
    fireEvent.click(button('Open'));
    act(() => screen.getByRole('textbox').focus());
    expect(fireEvent.keyDown(document.activeElement!, { key: 'Tab' })).toBe(true);
  });

  it('counts a radio group as one stop, on its chosen button', () => {
    render(
      <div data-testid="root">
        <input type="radio" name="g" aria-label="a" />
        <input type="radio" name="g" aria-label="b" defaultChecked />
        <button type="button">c</button>
        <button type="button" disabled>
          d
        </button>
        <span tabIndex={-1}>e</span>
      </div>,
    );
    expect(tabStops(screen.getByTestId('root')).map((stop) => stop.getAttribute('aria-label') ?? stop.textContent)).toEqual(['b', 'c']);
  });

  it('closes only the innermost modal on Escape, and gives the focus back through both', () => {
    const outer = vi.fn();
    function Nested() {
      const [inner, setInner] = useState(false);
      return (
        <Modal name="Outer" onClose={outer}>
          <button type="button" onClick={() => setInner(true)}>
            Ask
          </button>
          {inner && <Modal name="Inner" onClose={() => setInner(false)} />}
        </Modal>
      );
    }
    render(<Page modal={() => <Nested />} />);
    fireEvent.click(button('Open'));
    button('Ask').focus();
    fireEvent.click(button('Ask'));
    const inner = screen.getByRole('dialog', { name: 'Inner' });
    expect(inner.contains(document.activeElement)).toBe(true);
    fireEvent.keyDown(document.activeElement!, { key: 'Escape' });
    expect(screen.queryByRole('dialog', { name: 'Inner' })).toBeNull();
    expect(outer).not.toHaveBeenCalled();
    expect(document.activeElement).toBe(button('Ask'));
  });

  it('falls back to what held the opener when the opener has gone', () => {
    function Gone() {
      const [open, setOpen] = useState(false);
      return (
        <div role="grid" aria-label="List" tabIndex={0}>
          {!open && (
            <button type="button" onClick={() => setOpen(true)}>
              Row action
            </button>
          )}
          {open && <Modal name="Sheet" onClose={() => setOpen(false)} />}
        </div>
      );
    }
    render(<Gone />);
    button('Row action').focus();
    fireEvent.click(button('Row action'));
    fireEvent.keyDown(document.activeElement!, { key: 'Escape' });
    expect(document.activeElement).toBe(screen.getByRole('grid'));
  });
});
