// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from 'vitest';

import { FIRST_VIEW_MARK, markFirstView } from './firstView';

const marks = () => performance.getEntriesByName(FIRST_VIEW_MARK);

// A mark is set from a task queued by a frame callback; once a frame callback and a task queued
// after it have run, any mark asked for before them has been set.
const frameAndTaskAfter = () => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));

describe('markFirstView', () => {
  afterEach(() => {
    performance.clearMarks(FIRST_VIEW_MARK);
    document.body.replaceChildren();
  });

  function element(tag: string, attributes: Record<string, string>, ...children: (Node | string)[]): HTMLElement {
    const made = document.createElement(tag);
    for (const [name, value] of Object.entries(attributes)) made.setAttribute(name, value);
    made.append(...children);
    return made;
  }

  function windowWith(...children: Node[]): HTMLElement {
    const window = element('div', {}, ...children);
    document.body.append(window);
    return window;
  }

  it('marks once, after the frame that shows the view, however often it is called', async () => {
    const window = windowWith(element('main', {}, element('h1', {}, 'Sign in to Quorvane')));
    markFirstView(window);
    markFirstView(window);
    expect(marks()).toHaveLength(0);
    await vi.waitFor(() => expect(marks()).toHaveLength(1));
    markFirstView(window);
    await frameAndTaskAfter();
    expect(marks()).toHaveLength(1);
  });

  it('waits past a screen without text (the strip shown while the session is checked) for its text', async () => {
    const window = windowWith(
      element('div', { class: 'window', 'data-screen': 'checking' }, element('div', { class: 'drag-strip' })),
    );
    markFirstView(window);
    await frameAndTaskAfter();
    await frameAndTaskAfter();
    expect(marks()).toHaveLength(0);

    const screen = window.querySelector('[data-screen]')!;
    screen.setAttribute('data-screen', 'cases');
    screen.replaceChildren(element('div', { role: 'row' }, 'Harlow v. Carrow Freight'));
    const textShown = performance.now();
    await vi.waitFor(() => expect(marks()).toHaveLength(1));
    expect(marks()[0]!.startTime).toBeGreaterThanOrEqual(textShown);
  });
});
