// What every modal over a window does with the keyboard focus: it takes the focus when it opens,
// keeps Tab and Shift+Tab inside while it is the innermost one, takes Escape before anything
// else, and gives the focus back to the control that opened it when it closes. A keyboard or
// screen-reader user who closes a dialog goes on where they were, in the list row they came from.
import { useEffect, useRef, useState, type RefObject } from 'react';

export interface ModalScopeOptions {
  /** Escape while this is the innermost modal; the key reaches nothing else. */
  onEscape?: () => void;
  /** Where the focus goes on opening when nothing inside has it yet: by default the first field,
   *  else the container. */
  initialFocus?: (container: HTMLElement) => HTMLElement | null;
}

interface Layer {
  container: HTMLElement;
  opener: Element | null;
  /** The opener's ancestors as they were, nearest first: where to look when the opener has gone. */
  openerPath: Element[];
  /** The modal the opener was in, when it was in one. */
  within: Layer | null;
  escape: () => void;
}

// Open modals, innermost last.
const layers: Layer[] = [];

const CANDIDATES = 'a[href], button, input, select, textarea, summary, [tabindex], [contenteditable="true"]';

function isShown(element: Element): boolean {
  if (element.closest('[hidden], [inert]')) return false;
  const html = element as HTMLElement;
  if (typeof html.checkVisibility === 'function') {
    return html.checkVisibility({ visibilityProperty: true, checkVisibilityCSS: true } as CheckVisibilityOptions);
  }
  return true;
}

function isEnabled(element: Element): boolean {
  return !(element as HTMLButtonElement).disabled && !element.closest('fieldset:disabled');
}

/** Whether the element can hold the focus at all (a click or a script may give it). */
export function canFocus(element: Element | null): element is HTMLElement {
  if (!(element instanceof HTMLElement) || !element.isConnected || element === document.body) return false;
  if (!isEnabled(element) || !isShown(element)) return false;
  return element.matches(CANDIDATES) || element.tabIndex >= 0;
}

/** The radio group a radio button belongs to, for the one stop a group makes in the Tab order. */
function radioGroup(element: Element): string | null {
  if (!(element instanceof HTMLInputElement) || element.type !== 'radio' || element.name === '') return null;
  return `${element.form ? 'form' : 'page'}:${element.name}`;
}

/** What Tab stops on inside `root`, in order, a radio group counting once (its checked button). */
export function tabStops(root: Element): HTMLElement[] {
  const stops: HTMLElement[] = [];
  const groups = new Map<string, number>();
  for (const element of root.querySelectorAll<HTMLElement>(CANDIDATES)) {
    if (element.tabIndex < 0 || !canFocus(element)) continue;
    const group = radioGroup(element);
    if (group === null) {
      stops.push(element);
      continue;
    }
    const at = groups.get(group);
    if (at === undefined) {
      groups.set(group, stops.length);
      stops.push(element);
    } else if ((element as HTMLInputElement).checked) {
      stops[at] = element;
    }
  }
  return stops;
}

function stopOf(stops: readonly HTMLElement[], element: Element): number {
  const group = radioGroup(element);
  return group === null ? stops.indexOf(element as HTMLElement) : stops.findIndex((stop) => radioGroup(stop) === group);
}

function focusOn(element: HTMLElement | null | undefined): boolean {
  if (!element || !canFocus(element)) return false;
  element.focus({ preventScroll: false });
  return document.activeElement === element;
}

function innermost(): Layer | undefined {
  return layers[layers.length - 1];
}

function ownLayer(element: Element | null): Layer | null {
  if (!element) return null;
  for (let at = layers.length - 1; at >= 0; at -= 1) if (layers[at]!.container.contains(element)) return layers[at]!;
  return null;
}

/** Something the window's user works in when nothing better is left: a list, else a tab. */
function windowFallback(): HTMLElement | null {
  for (const selector of ['[role="grid"]', '[role="tab"][tabindex="0"]']) {
    for (const element of document.querySelectorAll<HTMLElement>(selector)) if (canFocus(element) && !ownLayer(element)) return element;
  }
  return tabStops(document.body).find((element) => !ownLayer(element)) ?? null;
}

/** Gives the focus back to the layer's opener, or to the nearest thing still there that stood for it. */
function giveBack(layer: Layer): void {
  if (focusOn(layer.opener as HTMLElement | null)) return;
  // An opener inside a modal that has closed since stands for that modal's own opener.
  if (layer.within && !layers.includes(layer.within)) {
    giveBack(layer.within);
    return;
  }
  for (const ancestor of layer.openerPath) {
    if (!ancestor.isConnected || !isShown(ancestor) || ancestor === document.body) continue;
    if (ancestor.getAttribute('role') !== null && focusOn(ancestor as HTMLElement)) return;
    const list = [...ancestor.querySelectorAll<HTMLElement>('[role="grid"], [role="listbox"]')].find(canFocus);
    if (focusOn(list) || focusOn(tabStops(ancestor)[0])) return;
  }
  focusOn(windowFallback());
}

function enter(layer: Layer, backwards = false): void {
  const stops = tabStops(layer.container);
  if (!focusOn(backwards ? stops[stops.length - 1] : stops[0])) layer.container.focus();
}

function onKeyDown(event: KeyboardEvent): void {
  const top = innermost();
  if (!top || event.isComposing) return;
  if (event.key === 'Escape') {
    // A menu open inside the modal closes itself first.
    const target = event.target instanceof Element ? event.target : null;
    if (target && top.container.contains(target) && target.closest('[role="menu"]')) return;
    event.preventDefault();
    event.stopImmediatePropagation();
    top.escape();
    return;
  }
  // A control that takes Tab for itself (an editor indenting) has the last word.
  if (event.key !== 'Tab' || event.defaultPrevented || event.ctrlKey || event.altKey || event.metaKey) return;
  const active = document.activeElement;
  if (!active || active === top.container || !top.container.contains(active)) {
    event.preventDefault();
    enter(top, event.shiftKey);
    return;
  }
  const stops = tabStops(top.container);
  if (stops.length === 0) {
    event.preventDefault();
    return;
  }
  const at = stopOf(stops, active);
  // Inside, away from the ends, the browser's own order stands; only the ends wrap around.
  if (event.shiftKey && at === 0) {
    event.preventDefault();
    focusOn(stops[stops.length - 1]);
  } else if (!event.shiftKey && at === stops.length - 1) {
    event.preventDefault();
    focusOn(stops[0]);
  }
}

// The focus can also reach what lies behind a modal without Tab: a script, a press on a notice.
// It goes back into the innermost modal, unless it went to a menu or a modal of its own drawn
// outside (the composer's paper dialogs are drawn at the page's end).
function onFocusIn(event: FocusEvent): void {
  const top = innermost();
  const target = event.target;
  if (!top || !(target instanceof Element) || top.container.contains(target)) return;
  if (target.closest('[role="menu"], [aria-modal="true"]')) return;
  enter(top);
}

function push(layer: Layer): void {
  if (layers.length === 0) {
    window.addEventListener('keydown', onKeyDown, true);
    document.addEventListener('focusin', onFocusIn, true);
  }
  layers.push(layer);
}

function pop(layer: Layer): void {
  const at = layers.indexOf(layer);
  if (at >= 0) layers.splice(at, 1);
  if (layers.length === 0) {
    window.removeEventListener('keydown', onKeyDown, true);
    document.removeEventListener('focusin', onFocusIn, true);
  }
}

function pathOf(element: Element | null): Element[] {
  const path: Element[] = [];
  for (let at = element?.parentElement ?? null; at; at = at.parentElement) path.push(at);
  return path;
}

/**
 * Makes `container` (a dialog's own element, given `tabIndex={-1}`) the window's modal while the
 * calling component is mounted.
 */
export function useModalScope(container: RefObject<HTMLElement | null>, options: ModalScopeOptions = {}): void {
  // The opener is whatever held the focus as the modal was first drawn, before anything in it
  // took the focus (a field marked autoFocus does so while the modal is put on the page).
  const [opener] = useState<Element | null>(() => (typeof document === 'undefined' ? null : document.activeElement));
  const latest = useRef(options);
  useEffect(() => {
    latest.current = options;
  });

  useEffect(() => {
    const element = container.current;
    if (!element) return;
    const layer: Layer = {
      container: element,
      opener,
      openerPath: pathOf(opener),
      within: ownLayer(opener),
      escape: () => latest.current.onEscape?.(),
    };
    push(layer);
    if (!element.contains(document.activeElement)) {
      const start = latest.current.initialFocus ?? firstField;
      if (!focusOn(start(element))) element.focus();
    }
    // A step of the modal that takes away the control holding the focus leaves the focus on
    // the page's body; the modal itself takes it then, so that Tab starts inside again and a
    // screen reader stays in the dialog.
    const watch = new MutationObserver(() => {
      const active = document.activeElement;
      if (innermost() === layer && (!active || active === document.body)) element.focus();
    });
    watch.observe(element, { childList: true, subtree: true });
    return () => {
      watch.disconnect();
      pop(layer);
      // Still on the page: React only set its effects aside for a moment (as it does once more
      // on mounting while developing), and they come back with the focus where it is.
      if (element.isConnected) return;
      const active = document.activeElement;
      // Focus that went on to something else outside (another modal, a window the modal opened)
      // stays where it went.
      if (!active || active === document.body || !active.isConnected) giveBack(layer);
    };
    // The opener and the element are the modal's for its whole life.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);
}

/** The first field (an input, text area, select or list) that can take the focus, if any. */
export function firstField(container: Element): HTMLElement | null {
  return (
    [...container.querySelectorAll<HTMLElement>('input:not([type="hidden"]), textarea, select, [role="listbox"][tabindex]')].find(
      (element) => element.tabIndex >= 0 && canFocus(element),
    ) ?? null
  );
}
