// @vitest-environment jsdom
// The Word export's benchmark times the docx library building and packing the same document from
// its own objects: that anchor must write the export's own file, part for part, or the ratio
// compares the export with a different amount of work.
import { describe, expect, it } from 'vitest';
import { libraryDocument, packLibraryDocument } from '../../../bench/pages/composerDocxReference';
import { composerToDocx } from './composerToDocx';
import { FORMATS, longBrief, optionsFor } from './fixtures';
import { openPackage } from './testPackage';
import { xmlSafe } from './xmlText';

// The document's properties hold the time each file was made.
const TIMED = 'docProps/core.xml';

describe('the benchmark’s anchor', () => {
  it.each(Object.entries(FORMATS))('writes the export’s own parts for a brief in the %s format', async (_, format) => {
    const options = optionsFor(format);
    const exported = await composerToDocx(longBrief(12), options);
    const library = libraryDocument(exported, xmlSafe(options.title), xmlSafe(options.format.font.family), Math.round(options.format.font.sizePt * 2));
    const ours = openPackage(exported);
    const anchor = openPackage(await packLibraryDocument(library));
    expect(anchor.names.toSorted()).toEqual(ours.names.toSorted());
    for (const name of ours.names.filter((part) => part !== TIMED)) expect(anchor.text(name), name).toBe(ours.text(name));
  });
});
