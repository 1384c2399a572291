// Keeps the service's texts in the order they were written where a panel shows many of them (a
// list's cells, an inspector): the controls that would reorder them are dropped from the text and
// the tooltips drawn there, whichever component drew them and whenever it redraws. The panel's
// style sheet isolates each text as well, so that right-to-left words in one never move another.
import { useLayoutEffect, type RefObject } from 'react';

import { hasBidiControls, withoutBidiControls } from '../../service/bidiControls';

// What the user types stays as typed.
const EDITABLE = 'input, textarea, [contenteditable]:not([contenteditable="false"])';

function cleanText(node: Text): void {
  if (!hasBidiControls(node.data) || node.parentElement?.closest(EDITABLE)) return;
  node.data = withoutBidiControls(node.data);
}

function cleanTitle(element: Element): void {
  const title = element.getAttribute('title');
  if (title !== null && hasBidiControls(title)) element.setAttribute('title', withoutBidiControls(title));
}

/** Drops the reordering controls from every text and tooltip in `root` as it is now. */
export function keepWrittenOrder(root: Node): void {
  if (root.nodeType === Node.TEXT_NODE) {
    cleanText(root as Text);
    return;
  }
  if (root.nodeType !== Node.ELEMENT_NODE) return;
  const element = root as Element;
  cleanTitle(element);
  for (const titled of element.querySelectorAll('[title]')) cleanTitle(titled);
  if (!hasBidiControls(element.textContent ?? '')) return;
  const texts = element.ownerDocument.createTreeWalker(element, NodeFilter.SHOW_TEXT);
  const found: Text[] = [];
  for (let node = texts.nextNode(); node; node = texts.nextNode()) found.push(node as Text);
  found.forEach(cleanText);
}

function cleanChanged(records: MutationRecord[]): void {
  for (const record of records) {
    if (record.type === 'childList') record.addedNodes.forEach(keepWrittenOrder);
    else if (record.type === 'characterData') cleanText(record.target as Text);
    else cleanTitle(record.target as Element);
  }
}

/**
 * Keeps the texts under `panel` in their written order from its first drawing on. Changes are
 * cleaned before the page is next drawn, so a reordered text is never seen.
 */
export function useWrittenOrder(panel: RefObject<HTMLElement | null>): void {
  useLayoutEffect(() => {
    const root = panel.current;
    if (!root) return;
    keepWrittenOrder(root);
    const observer = new MutationObserver(cleanChanged);
    observer.observe(root, { subtree: true, childList: true, characterData: true, attributes: true, attributeFilter: ['title'] });
    return () => observer.disconnect();
  }, [panel]);
}
