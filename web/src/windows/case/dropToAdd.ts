// Files dragged onto a case window from the desktop become evidence: the window shows its
// overlay while they are over it and hands the dropped paths to the add-files sheet.
import { useFileDrag } from '../../shared/fileDrag';

/** Whether files are over the window; `onDrop` gets the paths of a drop that carries any. */
export function useDropToAdd(enabled: boolean, onDrop: (paths: string[]) => void): boolean {
  return useFileDrag(enabled, onDrop);
}
