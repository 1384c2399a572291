// The door to the Word export chunk: nothing of it loads until the first export.
import type { WordExport } from './exportWord';

export type { WordExport } from './exportWord';

export async function exportWordLazily(request: WordExport): Promise<boolean> {
  const { exportWord } = await import('./exportWord');
  return exportWord(request);
}
