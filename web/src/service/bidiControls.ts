// The invisible controls that make text after them run in another order than it was written: the
// embeddings and overrides (U+202A–U+202E) and the isolates (U+2066–U+2069). In a name from the
// service they can pass one file off as another (an override before "txt.exe" shows "exe.txt"),
// so wherever such a name is shown they are dropped. Letters of a right-to-left script need none
// of them to read right; the left-to-right and right-to-left marks, which never reorder a run of
// letters, are kept.

const CONTROL = /[\u202A-\u202E\u2066-\u2069]/;
const CONTROLS = new RegExp(CONTROL.source, 'g');

export function hasBidiControls(text: string): boolean {
  return CONTROL.test(text);
}

/** The text as it is shown: its characters in the order they were written. */
export function withoutBidiControls(text: string): string {
  return text.replace(CONTROLS, '');
}
