// The Word writing library is large, and most windows never write a Word file, so it is no
// part of what a window loads at start: it comes with the first Word file of any kind (a
// report, a kept answer, a composer export) and stays for the rest of the page's life.
export type Docx = typeof import('docx');

let loading: Promise<Docx> | null = null;

export function loadDocx(): Promise<Docx> {
  loading ??= import('docx').catch((error: unknown) => {
    // A load that failed (the page's files replaced by an update) is tried again next time.
    loading = null;
    throw error;
  });
  return loading;
}
