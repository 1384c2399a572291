// Files dragged onto the new-case window from the desktop. The wizard decides, drop by drop,
// whether it takes one, so a drop at the wrong moment is only ignored; the drag is followed all
// along, so that a step which starts accepting mid-drag shows the file already over it.
import { useFileDrag } from '../../shared/fileDrag';

/** Whether a file is over the window while `accepting`; `onDrop` gets an accepted drop's first path. */
export function useNativeDrop(accepting: boolean, onDrop: (path: string) => void): boolean {
  const over = useFileDrag(true, ([first]) => {
    if (accepting) onDrop(first!);
  });
  return over && accepting;
}
