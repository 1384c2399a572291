// The bar at the top of a window. Its empty parts move the window: inside the program a press
// on the bar itself (not on a control in it) asks the shell to start dragging.
import type { MouseEvent, ReactNode } from 'react';

import { isMac } from '../../service/menu';
import { startWindowDrag } from '../../service/windows';

function startDragging(event: MouseEvent<HTMLElement>): void {
  if (event.button !== 0) return;
  const target = event.target as HTMLElement;
  if (target.closest('button, input, a, [role="button"]')) return;
  startWindowDrag();
}

export function TitleBarFrame({ children }: { children?: ReactNode }) {
  return (
    <header className={isMac() ? 'titlebar mac' : 'titlebar'} data-drag-region="" onMouseDown={startDragging}>
      {children}
    </header>
  );
}
