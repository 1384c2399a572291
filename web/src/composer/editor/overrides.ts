// What the caption and signature dialogs store: a field's entry is kept as the document's own
// only while it differs from what the matter records, so a line edited back to the matter's value
// follows the matter again.
import type { FieldValue } from '../rules/caseData';

export const FROM_THE_MATTER = 'From the matter';
export const CHANGED_FOR_DOCUMENT = 'Changed for this document ·';

/** The mark beside a dialog field. */
export function fieldSource(field: Pick<FieldValue, 'overridden'>): string {
  return field.overridden ? CHANGED_FOR_DOCUMENT : FROM_THE_MATTER;
}

function same(entry: string, caseValue: string | null | undefined): boolean {
  return entry.trim() === (caseValue ?? '').trim();
}

/**
 * The overrides to store from the dialog's entries: an entry equal to the matter's value (white
 * space at either end aside) is no override; fields the dialog did not show keep theirs.
 */
export function overridesFromEntries(
  entries: Readonly<Record<string, string>>,
  matterValues: Readonly<Record<string, string | null | undefined>>,
  previous: Readonly<Record<string, unknown>> = {},
): Record<string, string> {
  const overrides: Record<string, string> = {};
  for (const [name, value] of Object.entries(previous)) {
    if (!(name in entries) && typeof value === 'string') overrides[name] = value;
  }
  for (const [name, entry] of Object.entries(entries)) {
    if (!same(entry, matterValues[name])) overrides[name] = entry;
  }
  return overrides;
}
