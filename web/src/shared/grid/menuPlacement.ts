/** Keeps a menu this far inside the window. */
export const MENU_MARGIN_PX = 6;

/**
 * Where a menu of the given size opens for a pointer at (x, y): at the pointer, kept inside the
 * window, and above the pointer when it would run off the bottom.
 */
export function placeMenu(
  pointer: { x: number; y: number },
  size: { width: number; height: number },
  viewport: { width: number; height: number },
): { left: number; top: number } {
  const maxLeft = viewport.width - MENU_MARGIN_PX - size.width;
  const left = Math.max(MENU_MARGIN_PX, Math.min(pointer.x, maxLeft));
  let top = pointer.y;
  if (top + size.height > viewport.height - MENU_MARGIN_PX) top = pointer.y - size.height;
  top = Math.max(MENU_MARGIN_PX, Math.min(top, viewport.height - MENU_MARGIN_PX - size.height));
  return { left, top };
}
