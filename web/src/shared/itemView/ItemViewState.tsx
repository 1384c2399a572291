// What every item view shows before and instead of its item.
import { ExternalLink } from 'lucide-react';
import type { ReactNode } from 'react';

import { isApiError } from '../../service/errors';
import { ReadFailed, type ReadState } from '../readFailed';

export type ItemViewMode = 'tab' | 'window' | 'compact';

function isNotFound(error: unknown): boolean {
  return isApiError(error) && error.status === 404;
}

/** "Not found" for a 404 answer, else "Can’t open this <thing>". */
export function itemErrorText(error: unknown, thing: string): string {
  return isNotFound(error) ? 'Not found' : `Can’t open this ${thing}`;
}

export interface ItemStateProps {
  /** The noun of the item kind: "document", "fact", "witness". */
  thing: string;
  /** Where the item's read stands (`readOf` of its query). */
  read: ReadState;
  /** The item, once it has loaded. */
  ready: boolean;
  /** Said for a failure other than not-found, where the kind words it otherwise than "Can’t open this <thing>". */
  cannotOpen?: string;
  children: () => ReactNode;
}

/**
 * "Opening…" until the item is there, the error text when its read failed (with "Try again",
 * unless the item is not there to read), else the view.
 */
export function ItemState({ thing, read, ready, cannotOpen, children }: ItemStateProps) {
  if (ready) return <>{children()}</>;
  if (read.failed) return <ItemReadFailed thing={thing} read={read} cannotOpen={cannotOpen} />;
  return <div className="view-state">Opening…</div>;
}

export interface ItemReadFailedProps {
  thing: string;
  read: ReadState;
  cannotOpen?: string;
  /** Within a panel (an inspector) rather than in place of the view. */
  inline?: boolean;
}

/** An item's failed read: "Not found" as it stands, any other failure with "Try again". */
export function ItemReadFailed({ thing, read, cannotOpen, inline }: ItemReadFailedProps) {
  const missing = isNotFound(read.error);
  const message = missing || cannotOpen === undefined ? itemErrorText(read.error, thing) : cannotOpen;
  return <ReadFailed inline={inline} error={read.error} message={message} onRetry={missing ? undefined : read.retry} />;
}

export interface OpenInWindowButtonProps {
  mode: ItemViewMode;
  onOpen: () => void;
}

/** Only a tab offers its item a window of its own. */
export function OpenInWindowButton({ mode, onOpen }: OpenInWindowButtonProps) {
  if (mode !== 'tab') return null;
  return (
    <button type="button" className="btn" onClick={onOpen}>
      <ExternalLink aria-hidden />
      Open in New Window
    </button>
  );
}

/** Editing actions are left out of the Quick Look preview. */
export function canEditIn(mode: ItemViewMode): boolean {
  return mode !== 'compact';
}
