// The Word export of a 100-page brief (headings, numbered paragraphs, footnotes, citations and
// tracked changes, with its tables in front) against the DOCX library writing and packing the
// same blocks' plain text as plain paragraphs: what the export adds over the library's own work.
// Both are work done in one go, timed from the start of a frame rather than up to the next one, so
// that the ratio is of the work and not of how many frames each waited for.
import { Document, Packer, Paragraph, TextRun } from 'docx';

import { plainText } from '../../src/composer/content/text';
import { composerToDocx } from '../../src/composer/export/composerToDocx';
import { longBrief, optionsFor } from '../../src/composer/export/fixtures';
import { bench, exposeBenchmarks } from '../bench';

const BRIEF = longBrief(300);
const OPTIONS = optionsFor();
const PLAIN = BRIEF.content.map(plainText);

function show(host: HTMLElement, bytes: Uint8Array): void {
  host.textContent = `${bytes.length} bytes`;
}

bench('composerToDocx, a 100-page brief with footnotes, citations and tracked changes', {
  run: async (host) => show(host, await composerToDocx(BRIEF, OPTIONS)),
  reference: async (host) => {
    const file = new Document({
      sections: [{ children: PLAIN.map((line) => new Paragraph({ children: [new TextRun(line)] })) }],
    });
    show(host, await Packer.pack(file, 'uint8array'));
  },
  referenceLabel: 'docx packing the same paragraphs’ plain text',
  target: 2,
  warmup: 2,
  inFrame: true,
});

exposeBenchmarks();
