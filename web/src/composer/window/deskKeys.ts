// The desk's own keys while it holds the focus: they scroll it, as any scrolling area's keys do.
// They are answered here rather than left to the engine: WebKit gives an arrow key to the
// selection the text still holds, which takes the focus into the text and never reaches the far
// side of a paper wider than the desk.

/** What one arrow key scrolls, as the engines' own scrolling areas do. */
export const LINE_PX = 40;
/** The part of the visible desk one Page Up or Page Down scrolls: the rest stays in sight. */
export const PAGE_PART = 0.875;

export interface DeskBox {
  scrollLeft: number;
  scrollTop: number;
  scrollWidth: number;
  scrollHeight: number;
  clientWidth: number;
  clientHeight: number;
}

export interface DeskScroll {
  left: number;
  top: number;
}

type Key = Pick<KeyboardEvent, 'key' | 'ctrlKey' | 'altKey' | 'metaKey' | 'shiftKey'>;

/** Where `event` scrolls the desk to, or null for a key that is not the desk's. */
export function deskScroll(event: Key, desk: DeskBox): DeskScroll | null {
  if (event.ctrlKey || event.altKey || event.metaKey) return null;
  const page = Math.max(desk.clientHeight * PAGE_PART, LINE_PX);
  const bottom = Math.max(desk.scrollHeight - desk.clientHeight, 0);
  const right = Math.max(desk.scrollWidth - desk.clientWidth, 0);
  const by = (left: number, top: number): DeskScroll => ({
    left: Math.min(Math.max(desk.scrollLeft + left, 0), right),
    top: Math.min(Math.max(desk.scrollTop + top, 0), bottom),
  });
  if (event.shiftKey) return event.key === ' ' ? by(0, -page) : null;
  switch (event.key) {
    case 'ArrowUp':
      return by(0, -LINE_PX);
    case 'ArrowDown':
      return by(0, LINE_PX);
    case 'ArrowLeft':
      return by(-LINE_PX, 0);
    case 'ArrowRight':
      return by(LINE_PX, 0);
    case 'PageUp':
      return by(0, -page);
    case 'PageDown':
    case ' ':
      return by(0, page);
    case 'Home':
      return { left: desk.scrollLeft, top: 0 };
    case 'End':
      return { left: desk.scrollLeft, top: bottom };
    default:
      return null;
  }
}
