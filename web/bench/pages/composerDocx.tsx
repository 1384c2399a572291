// The Word export of a 100-page brief (headings, numbered paragraphs, footnotes, citations and
// tracked changes, with its tables in front) against the DOCX library building and packing the
// same document from its own objects, made before the clock starts (composerDocxReference.ts):
// what the export adds over the library's own work. Both are work done in one go, timed from the
// start of a frame rather than up to the next one, so that the ratio is of the work and not of
// how many frames each waited for. The label counts the elements of each file, to show them alike.
import { composerToDocx } from '../../src/composer/export/composerToDocx';
import { longBrief, optionsFor } from '../../src/composer/export/fixtures';
import { xmlSafe } from '../../src/composer/export/xmlText';
import { bench, exposeBenchmarks, type BenchCase } from '../bench';
import { elementCounts, libraryDocument, packLibraryDocument, type LibraryDocument } from './composerDocxReference';

const BRIEF = longBrief(300);
const OPTIONS = optionsFor();

function show(host: HTMLElement, bytes: Uint8Array): void {
  host.textContent = `${bytes.length} bytes`;
}

// Made in the first warm-up round, which is not counted, and then used by every round.
let prepared: LibraryDocument | null = null;

async function prepare(): Promise<LibraryDocument> {
  const exported = await composerToDocx(BRIEF, OPTIONS);
  const library = libraryDocument(exported, xmlSafe(OPTIONS.title), xmlSafe(OPTIONS.format.font.family), Math.round(OPTIONS.format.font.sizePt * 2));
  const packed = await packLibraryDocument(library);
  wordCase.referenceLabel = `docx building and packing the same document from its own objects (quorvane: ${elementCounts(exported)}; docx: ${elementCounts(packed)})`;
  return library;
}

const wordCase: BenchCase = {
  run: async (host) => show(host, await composerToDocx(BRIEF, OPTIONS)),
  reference: async (host) => {
    prepared ??= await prepare();
    show(host, await packLibraryDocument(prepared));
  },
  referenceLabel: 'docx building and packing the same document from its own objects',
  target: 1.3,
  warmup: 2,
  inFrame: true,
};

bench('composerToDocx, a 100-page brief with footnotes, citations and tracked changes', wordCase);

exposeBenchmarks();
