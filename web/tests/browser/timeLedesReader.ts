// A reader of LEDES 1998B invoice files written from the format's published description (the
// LEDES Oversight Committee's published 1998B format), not from our writer: a first line
// "LEDES1998B[]", a header line of the 24 field names, then one line per line item; fields
// separated by "|", every line ended by "[]" and CR LF; the invoice fields repeated alike on
// every line; each line total equal to units × unit cost + adjustment (to the cent), and the
// invoice total the sum of the line totals. The format is plain ASCII: every byte but the CR LF
// line ends is a printable ASCII character (0x20 to 0x7E). It answers the items, or throws what
// is wrong. Give it the file's bytes where there are bytes to give, so that nothing decodes them
// first.

export const LEDES_1998B_FIELDS = [
  'INVOICE_DATE', 'INVOICE_NUMBER', 'CLIENT_ID', 'LAW_FIRM_MATTER_ID', 'INVOICE_TOTAL',
  'BILLING_START_DATE', 'BILLING_END_DATE', 'INVOICE_DESCRIPTION', 'LINE_ITEM_NUMBER',
  'EXP/FEE/INV_ADJ_TYPE', 'LINE_ITEM_NUMBER_OF_UNITS', 'LINE_ITEM_ADJUSTMENT_AMOUNT',
  'LINE_ITEM_TOTAL', 'LINE_ITEM_DATE', 'LINE_ITEM_TASK_CODE', 'LINE_ITEM_EXPENSE_CODE',
  'LINE_ITEM_ACTIVITY_CODE', 'TIMEKEEPER_ID', 'LINE_ITEM_DESCRIPTION', 'LAW_FIRM_ID',
  'LINE_ITEM_UNIT_COST', 'TIMEKEEPER_NAME', 'TIMEKEEPER_CLASSIFICATION', 'CLIENT_MATTER_ID',
];

const INVOICE_FIELDS = LEDES_1998B_FIELDS.slice(0, 8);
const TYPES = new Set(['F', 'E', 'IF', 'IE']);

export type LedesItem = Record<string, string>;

/** A decimal with at most `places` places as an integer count of 1/10^places; throws otherwise. */
function fixed(text: string, places: number, field: string): bigint {
  const match = /^(-?)(\d+)(?:\.(\d+))?$/.exec(text);
  if (!match || (match[3] ?? '').length > places) throw new Error(`${field} is not a number: "${text}"`);
  const digits = BigInt(match[2]! + (match[3] ?? '').padEnd(places, '0'));
  return match[1] ? -digits : digits;
}

function date(text: string, field: string): void {
  if (!/^\d{8}$/.test(text)) throw new Error(`${field} is not CCYYMMDD: "${text}"`);
  const month = Number(text.slice(4, 6));
  const day = Number(text.slice(6, 8));
  if (month < 1 || month > 12 || day < 1 || day > 31) throw new Error(`${field} is not a date: "${text}"`);
}

/** The file's text once every byte is known to be printable ASCII or part of a line end. */
function asciiOnly(file: string | Uint8Array): string {
  const unit = typeof file === 'string' ? 'character' : 'byte';
  for (let at = 0; at < file.length; at += 1) {
    const code = typeof file === 'string' ? file.charCodeAt(at) : file[at]!;
    if ((code < 0x20 || code > 0x7e) && code !== 0x0d && code !== 0x0a) {
      throw new Error(`${unit} ${at} is not printable ASCII: 0x${code.toString(16).padStart(2, '0')}`);
    }
  }
  return typeof file === 'string' ? file : new TextDecoder('utf-8').decode(file);
}

export function readLedes1998B(file: string | Uint8Array): LedesItem[] {
  const text = asciiOnly(file);
  if (!text.endsWith('\r\n')) throw new Error('the last line does not end with CR LF');
  const lines = text.slice(0, -2).split('\r\n');
  for (const line of lines) {
    if (/[\r\n]/.test(line)) throw new Error('a line holds a bare CR or LF');
    if (!line.endsWith('[]')) throw new Error(`a line does not end with "[]": ${line}`);
    if (line.slice(0, -2).includes('[]')) throw new Error(`"[]" inside a line: ${line}`);
  }
  if (lines[0] !== 'LEDES1998B[]') throw new Error(`first line is "${lines[0]}"`);
  const header = (lines[1] ?? '').slice(0, -2).split('|');
  if (header.join('|') !== LEDES_1998B_FIELDS.join('|')) throw new Error('the header is not the 1998B header');
  const items = lines.slice(2).map((line, index) => {
    const values = line.slice(0, -2).split('|');
    if (values.length !== 24) throw new Error(`line ${index + 1} has ${values.length} fields`);
    return Object.fromEntries(LEDES_1998B_FIELDS.map((name, at) => [name, values[at]!]));
  });
  let sum = 0n;
  items.forEach((item, index) => {
    for (const field of INVOICE_FIELDS) {
      if (item[field] !== items[0]![field]) throw new Error(`${field} differs on line ${index + 1}`);
    }
    date(item.INVOICE_DATE!, 'INVOICE_DATE');
    date(item.BILLING_START_DATE!, 'BILLING_START_DATE');
    date(item.BILLING_END_DATE!, 'BILLING_END_DATE');
    date(item.LINE_ITEM_DATE!, 'LINE_ITEM_DATE');
    if (item.LINE_ITEM_NUMBER !== String(index + 1)) throw new Error(`line ${index + 1} is numbered ${item.LINE_ITEM_NUMBER}`);
    if (!TYPES.has(item['EXP/FEE/INV_ADJ_TYPE']!)) throw new Error(`line ${index + 1} has type ${item['EXP/FEE/INV_ADJ_TYPE']}`);
    // Units to four places and money to two; the product is in 1/10^6 of a dollar.
    const units = fixed(item.LINE_ITEM_NUMBER_OF_UNITS!, 4, 'LINE_ITEM_NUMBER_OF_UNITS');
    const cost = fixed(item.LINE_ITEM_UNIT_COST!, 2, 'LINE_ITEM_UNIT_COST');
    const adjustment = fixed(item.LINE_ITEM_ADJUSTMENT_AMOUNT!, 2, 'LINE_ITEM_ADJUSTMENT_AMOUNT');
    const total = fixed(item.LINE_ITEM_TOTAL!, 2, 'LINE_ITEM_TOTAL');
    const exact = units * cost + adjustment * 10_000n;
    const off = total * 10_000n - exact;
    if (off >= 5_000n || off < -5_000n) throw new Error(`line ${index + 1}: total ${item.LINE_ITEM_TOTAL} is not units × unit cost + adjustment`);
    sum += total;
  });
  if (items.length > 0 && fixed(items[0]!.INVOICE_TOTAL!, 2, 'INVOICE_TOTAL') !== sum) {
    throw new Error(`INVOICE_TOTAL ${items[0]!.INVOICE_TOTAL} is not the sum of the line totals`);
  }
  return items;
}
