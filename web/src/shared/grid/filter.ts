/** Rows in which any filter field contains the trimmed text, ignoring case; "" keeps all. */
export function filterRows<Row>(
  rows: readonly Row[],
  text: string,
  fields: (row: Row) => ReadonlyArray<string | number | null | undefined>,
): Row[] {
  const wanted = text.trim().toLowerCase();
  if (wanted === '') return [...rows];
  return rows.filter((row) => fields(row).some((field) => field != null && String(field).toLowerCase().includes(wanted)));
}
