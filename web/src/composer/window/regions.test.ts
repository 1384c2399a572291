// @vitest-environment jsdom
// F6 from anywhere in the window: to the region after the focus (Shift+F6, before it), round from
// the last to the first, each region entered where it takes the focus.
import { beforeEach, describe, expect, it } from 'vitest';
import { regionKey, regionsOf, stepRegion } from './regions';

type Attributes = Record<string, string | true>;

function el(tag: string, attributes: Attributes = {}, ...children: (Element | string)[]): Element {
  const element = document.createElement(tag);
  for (const [name, value] of Object.entries(attributes)) element.setAttribute(name, value === true ? '' : value);
  element.append(...children);
  return element;
}

// A window as the document window lays it out: its head, the toolbar (its first button off), the
// outline, the desk holding the text, a region with nothing to focus, the panels, the status bar.
function documentWindow(): Element {
  return el(
    'div',
    { id: 'window' },
    el('header', {}, el('button', { id: 'head' }, 'Versions')),
    el('div', { 'data-region': true, role: 'toolbar' }, el('button', { disabled: true }, 'Undo'), el('button', { id: 'bold' }, 'Bold')),
    el('nav', {}, el('button', { id: 'outline' }, 'Caption')),
    el('div', { 'data-region': true, tabindex: '0', id: 'desk' }, el('div', { contenteditable: 'true', id: 'text' })),
    el('div', { 'data-region': true, id: 'empty' }, el('p', {}, 'Nothing to focus.')),
    el(
      'aside',
      { 'data-region': true },
      el('button', { role: 'tab', 'aria-selected': 'false', id: 'review' }, 'Review'),
      el('button', { role: 'tab', 'aria-selected': 'true', id: 'evidence' }, 'Evidence'),
    ),
    el('footer', {}, el('button', { id: 'zoom' }, 'Zoom in')),
  );
}

beforeEach(() => {
  document.body.replaceChildren(documentWindow());
});

const byId = (id: string) => document.getElementById(id);

describe('F6 between the regions', () => {
  it.each([
    { from: 'text', step: 'next', to: 'evidence' },
    { from: 'text', step: 'previous', to: 'bold' },
    { from: 'desk', step: 'next', to: 'evidence' },
    { from: 'review', step: 'next', to: 'bold' },
    { from: 'evidence', step: 'previous', to: 'desk' },
    { from: 'bold', step: 'next', to: 'desk' },
    { from: 'bold', step: 'previous', to: 'evidence' },
    { from: 'head', step: 'next', to: 'bold' },
    { from: 'head', step: 'previous', to: 'evidence' },
    { from: 'outline', step: 'next', to: 'desk' },
    { from: 'outline', step: 'previous', to: 'bold' },
    { from: 'zoom', step: 'next', to: 'bold' },
    { from: 'zoom', step: 'previous', to: 'evidence' },
    { from: null, step: 'next', to: 'bold' },
    { from: null, step: 'previous', to: 'evidence' },
  ] as const)('goes from $from to the $step region: $to', ({ from, step, to }) => {
    const focused = from === null ? document.body : byId(from);
    expect(stepRegion(regionsOf(byId('window')!), focused, step)?.id).toBe(to);
  });

  it('finds no region to go to in a window without one', () => {
    document.body.replaceChildren(el('div', { id: 'window' }, el('button', { id: 'head' }, 'Versions')));
    expect(stepRegion(regionsOf(byId('window')!), byId('head'), 'next')).toBeNull();
  });

  it.each([
    [{ key: 'F6' }, 'next'],
    [{ key: 'F6', shiftKey: true }, 'previous'],
    [{ key: 'F6', ctrlKey: true }, null],
    [{ key: 'F6', altKey: true }, null],
    [{ key: 'F7' }, null],
  ] as const)('reads %o as %s', (keys, step) => {
    expect(regionKey({ ctrlKey: false, altKey: false, metaKey: false, shiftKey: false, ...keys })).toBe(step);
  });
});
