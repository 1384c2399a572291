// Places in the case window that features of their own fill: the AI panel, the Reports and
// Export Case sheets, the read-in and add-files sheets, and the status bar's upload, timer and
// firm-drive button. A feature registers its component here; an empty slot shows nothing.
import type { ComponentType } from 'react';

import type { AiFocus, AreaContext } from '../../shared/viewContext/context';

export interface SheetSlotProps {
  matterId: string;
  onClose: () => void;
}

export interface CaseSlots {
  aiPanel: ComponentType<{
    matterId: string;
    focus: AiFocus | null;
    /** A question handed over by `askAi`, to be asked once. */
    pending: string | null;
    onAsked: () => void;
    onClose: () => void;
    /** Opens what the panel cites and the review queue, with the case's rights. */
    context: AreaContext;
  }>;
  reports: ComponentType<SheetSlotProps>;
  exportCase: ComponentType<SheetSlotProps>;
  readIn: ComponentType<SheetSlotProps & { document: { evidenceId: string; title: string } | null }>;
  addFiles: ComponentType<SheetSlotProps & { paths: string[] }>;
  uploadStatus: ComponentType<{ matterId: string }>;
  timerStatus: ComponentType<{ matterId: string; context: AreaContext }>;
  driveButton: ComponentType<{ matterId: string }>;
}

const slots: Partial<CaseSlots> = {};

export function registerCaseSlot<K extends keyof CaseSlots>(name: K, component: CaseSlots[K]): void {
  if (slots[name]) throw new Error(`The case window's ${name} is registered twice.`);
  slots[name] = component;
}

export function caseSlot<K extends keyof CaseSlots>(name: K): CaseSlots[K] | undefined {
  return slots[name];
}
