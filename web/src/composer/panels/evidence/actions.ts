// The exhibits' undoable writes. Each re-reads the exhibit list after it runs, is undone and is
// redone, since the labels follow from the order.
import { performUndoable } from '../../../shared/undo';
import type { ExhibitStyle } from '../../rules/evidence';
import { addExhibit, describeExhibit, descriptionValue, editExhibits, refreshExhibits, removeExhibit } from './data';
import type { ExhibitList, PanelExhibit } from './types';

interface Where {
  matterId: string;
  documentId: string;
}

const refresh = ({ matterId, documentId }: Where) => () => refreshExhibits(matterId, documentId);

export function makeExhibit(where: Where, evidenceId: string, code: string): Promise<boolean> {
  const { matterId, documentId } = where;
  return performUndoable({
    label: `Made ${code} an exhibit`,
    run: () => addExhibit(matterId, documentId, evidenceId),
    undo: () => removeExhibit(matterId, documentId, evidenceId),
    refresh: refresh(where),
  });
}

/** The order with the exhibit at `index` swapped with its neighbour above (−1) or below (1). */
export function movedOrder(items: readonly PanelExhibit[], index: number, step: -1 | 1): string[] | null {
  const other = index + step;
  if (index < 0 || other < 0 || other >= items.length) return null;
  const order = items.map((item) => item.evidenceId);
  [order[index], order[other]] = [order[other]!, order[index]!];
  return order;
}

export function moveExhibit(where: Where, list: ExhibitList, index: number, step: -1 | 1): Promise<boolean> {
  const order = movedOrder(list.items, index, step);
  if (!order) return Promise.resolve(false);
  const before = list.items.map((item) => item.evidenceId);
  const code = list.items[index]!.snapshot.code ?? list.items[index]!.label;
  const { matterId, documentId } = where;
  return performUndoable({
    label: `Moved ${code} ${step < 0 ? 'up' : 'down'}`,
    run: () => editExhibits(matterId, documentId, { order }),
    undo: () => editExhibits(matterId, documentId, { order: before }),
    refresh: refresh(where),
  });
}

export function removeExhibitUndoably(where: Where, list: ExhibitList, exhibit: PanelExhibit): Promise<boolean> {
  const before = list.items.map((item) => item.evidenceId);
  const { matterId, documentId } = where;
  return performUndoable({
    label: `Removed Exhibit ${exhibit.label}`,
    run: () => removeExhibit(matterId, documentId, exhibit.evidenceId),
    undo: async () => {
      await addExhibit(matterId, documentId, exhibit.evidenceId);
      await editExhibits(matterId, documentId, { order: before });
      if (exhibit.description !== null) await describeExhibit(matterId, documentId, exhibit.evidenceId, exhibit.description);
    },
    refresh: refresh(where),
  });
}

export function restyleExhibits(where: Where, from: ExhibitStyle, to: ExhibitStyle): Promise<boolean> {
  const { matterId, documentId } = where;
  return performUndoable({
    label: to === 'letter' ? 'Lettered the exhibits' : 'Numbered the exhibits',
    run: () => editExhibits(matterId, documentId, { style: to }),
    undo: () => editExhibits(matterId, documentId, { style: from }),
    refresh: refresh(where),
  });
}

/** Saves a changed description; an unchanged one is no write. */
export function describeExhibitUndoably(where: Where, exhibit: PanelExhibit, text: string): Promise<boolean> {
  const after = descriptionValue(text);
  if (after === exhibit.description) return Promise.resolve(false);
  const before = exhibit.description;
  const { matterId, documentId } = where;
  return performUndoable({
    label: `Described Exhibit ${exhibit.label}`,
    run: () => describeExhibit(matterId, documentId, exhibit.evidenceId, after),
    undo: () => describeExhibit(matterId, documentId, exhibit.evidenceId, before),
    refresh: refresh(where),
  });
}
