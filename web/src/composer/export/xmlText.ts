// Text as XML 1.0 can carry it. Pasted text can hold control characters, lone surrogates and
// the non-characters U+FFFE and U+FFFF; any one of them makes Word refuse the whole file.
const UNSAFE =
  // eslint-disable-next-line no-control-regex -- the control characters are what it looks for
  /[\u0000-\u0008\u000B\u000C\u000E-\u001F\uFFFE\uFFFF]|[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/g;

// Any character that might need leaving out; most text has none, and this is quicker to look for.
// eslint-disable-next-line no-control-regex -- the control characters are what it looks for
const SUSPECT = /[\u0000-\u0008\u000B\u000C\u000E-\u001F\uD800-\uDFFF\uFFFE\uFFFF]/;

export function xmlSafe(text: string): string {
  return SUSPECT.test(text) ? text.replace(UNSAFE, '') : text;
}
