// LEDES 1998B files are plain ASCII, and e-billing intake refuses or garbles any other byte, so
// text from the case (names, narratives written with typographic quotes) is brought down to
// ASCII before it is written: punctuation to its ASCII form, letters with marks to their base
// letters, white space to a space, and control and formatting characters dropped.

/** Characters whose ASCII form is not what compatibility decomposition gives. */
const ASCII_FORMS: Readonly<Record<string, string>> = {
  '‘': "'", '’': "'", '‚': "'", '‛': "'", '′': "'", '‹': "'", '›': "'", 'ʼ': "'",
  '“': '"', '”': '"', '„': '"', '‟': '"', '″': '"', '«': '"', '»': '"',
  '‐': '-', '‑': '-', '‒': '-', '–': '-', '—': '-', '―': '-', '−': '-', '·': '-',
  '•': '*', '⁄': '/', '×': 'x', '÷': '/', '§': 'Sec.', '¶': 'Para.',
  'ß': 'ss', 'Æ': 'AE', 'æ': 'ae', 'Œ': 'OE', 'œ': 'oe', 'Ø': 'O', 'ø': 'o', 'Ł': 'L', 'ł': 'l',
  'Đ': 'D', 'đ': 'd', 'Ð': 'D', 'ð': 'd', 'Þ': 'Th', 'þ': 'th', 'ı': 'i',
  '©': '(C)', '®': '(R)', '€': 'EUR', '£': 'GBP',
};

const MARK = /\p{M}/gu;
/** Control and formatting characters: soft hyphen, zero-width space, byte-order mark, … */
const INVISIBLE = /^[\p{Cc}\p{Cf}]$/u;

function asciiChar(char: string): string {
  if (char >= ' ' && char <= '~') return char;
  // Tabs and line breaks too: the field cleaning then sees where words were parted.
  if (/^\s$/u.test(char) || char === '\u0085') return ' ';
  if (INVISIBLE.test(char)) return '';
  const form = ASCII_FORMS[char];
  if (form !== undefined) return form;
  // "é" is "e" and a mark, "ﬁ" is "fi", "½" is "1⁄2"; a lone mark is nothing.
  const base = char.normalize('NFKD').replace(MARK, '');
  if (base === '') return '';
  if (base !== char) return Array.from(base, asciiChar).join('');
  return '?';
}

/** The text in printable ASCII; a character with no ASCII form becomes "?", so the reader sees something stood there. */
export function asciiText(value: string): string {
  return Array.from(value, asciiChar).join('');
}
