// Page side of process control; only relaunching is granted to the pages.
import type { Invoke } from '../shell';

export async function relaunch(invoke: Invoke): Promise<void> {
  await invoke('plugin:process|restart');
}
