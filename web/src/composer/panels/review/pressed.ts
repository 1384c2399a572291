// A comment highlight or pin pressed on the paper, kept until the Comments section takes it: the
// press may come while another panel is open, and the window switches to Review after it.
import { createStore } from '../../../shared/valueStore';

export const pressedThread = createStore<string | null>(null);

function onPress(event: MouseEvent): void {
  const target = event.target instanceof Element ? event.target.closest('.composer-doc [data-comment]') : null;
  const id = target?.getAttribute('data-comment');
  if (id) pressedThread.set(id);
}

if (typeof document !== 'undefined') document.addEventListener('mousedown', onPress, true);
