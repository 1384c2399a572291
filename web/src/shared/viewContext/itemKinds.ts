// The kinds of item a tab, a window or a link can show. A link of any other kind is no link.

export const ITEM_KINDS = [
  'evidence',
  'count',
  'fact',
  'issue',
  'contradiction',
  'witness',
  'person',
  'affidavit',
  'transaction',
  'damage',
  'request',
  'disclosure',
  'production',
  'pleading',
  'authority',
  'folder',
  'suggestion',
  'timeEntry',
  'document',
  'format',
  'report',
  'audit',
] as const;

export type ItemKind = (typeof ITEM_KINDS)[number];

const KINDS: ReadonlySet<string> = new Set(ITEM_KINDS);

export function isItemKind(kind: unknown): kind is ItemKind {
  return typeof kind === 'string' && KINDS.has(kind);
}

/** An item as the views name it; a count's id is its number as text. */
export interface ItemRef {
  kind: ItemKind;
  id: string;
  title: string;
}

/** A link is kept only when it points at one of the item kinds. */
export function keepLink<T extends { kind: string }>(link: T | null | undefined): (T & { kind: ItemKind }) | null {
  return link && isItemKind(link.kind) ? (link as T & { kind: ItemKind }) : null;
}
