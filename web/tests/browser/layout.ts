// Layout checks that several browser tests share, run in the page.

/**
 * A strip of tabs as the user sees it: whether it hides some past a sideways scroll, which tabs
 * lie outside its box, and every tab's label. Self-contained, for `evaluate`.
 */
export function stripInSight(strip: Element): { scrolls: boolean; outside: (string | null)[]; labels: (string | null)[] } {
  const box = strip.getBoundingClientRect();
  const tabs = [...strip.children];
  return {
    scrolls: strip.scrollWidth > strip.clientWidth + 1,
    outside: tabs
      .filter((tab) => {
        const own = tab.getBoundingClientRect();
        return own.left < box.left - 0.5 || own.right > box.right + 0.5 || own.bottom > box.bottom + 0.5;
      })
      .map((tab) => tab.textContent),
    labels: tabs.map((tab) => tab.textContent),
  };
}
