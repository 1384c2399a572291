// The page's CSV writer (reports, audit log, disclosures, productions, time). A field holding a
// comma, a double quote, a carriage return or a line feed is put in double quotes with inner
// quotes doubled; every other field is written as it stands. The caller picks the line ends,
// since the files differ: reports end each row with CR LF, the timeline joins rows by LF.
//
//   toCsv([['Code', 'Title'], ['EX-1', 'Rate card, 2023']], { lineEnd: '\r\n', endWithLineEnd: true })

export type CsvCell = string | number | null | undefined;

export interface CsvOptions {
  lineEnd: '\r\n' | '\n';
  /** Whether the last row ends with a line end too. */
  endWithLineEnd: boolean;
}

const NEEDS_QUOTES = /[",\r\n]/;

/** One field: null and undefined are empty. */
export function csvField(cell: CsvCell): string {
  const text = cell === null || cell === undefined ? '' : String(cell);
  return NEEDS_QUOTES.test(text) ? `"${text.replaceAll('"', '""')}"` : text;
}

export function toCsv(rows: ReadonlyArray<readonly CsvCell[]>, { lineEnd, endWithLineEnd }: CsvOptions): string {
  const text = rows.map((row) => row.map(csvField).join(',')).join(lineEnd);
  return endWithLineEnd && rows.length > 0 ? text + lineEnd : text;
}
