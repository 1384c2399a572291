// What every item view shows before and instead of its item.
import { ExternalLink } from 'lucide-react';
import type { ReactNode } from 'react';

import { isApiError } from '../../service/errors';

export type ItemViewMode = 'tab' | 'window' | 'compact';

/** "Not found" for a 404 answer, else "Can’t open this <thing>". */
export function itemErrorText(error: unknown, thing: string): string {
  return isApiError(error) && error.status === 404 ? 'Not found' : `Can’t open this ${thing}`;
}

export interface ItemStateProps {
  /** The noun of the item kind: "document", "fact", "witness". */
  thing: string;
  loading: boolean;
  error: unknown;
  /** The item, once it has loaded. */
  ready: boolean;
  children: () => ReactNode;
}

/** "Opening…" until the item is there, the error text when its read failed, else the view. */
export function ItemState({ thing, loading, error, ready, children }: ItemStateProps) {
  if (ready) return <>{children()}</>;
  if (error && !loading) return <div className="view-state">{itemErrorText(error, thing)}</div>;
  return <div className="view-state">Opening…</div>;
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
