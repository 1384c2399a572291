// Page side of the shell's path calls, joined by the platform's own rules.
import type { Invoke } from '../shell';

export async function join(invoke: Invoke, paths: string[]): Promise<string> {
  return (await invoke('plugin:path|join', { paths })) as string;
}
