// One autosave of a 100-page firm-drive draft through the storage layer (serialise, fingerprint
// check, write, hash, PUT), against the same three round trips sent straight from the page with
// the text ready: what the save machine adds on top of the calls it has to make.
import './composerAutosaveNative';

import { benchFiles } from './composerAutosaveNative';
import { shell } from '../../src/service/shell';
import type { ComposerDoc, DocNode } from '../../src/composer/content/document';
import { draftText, sha256Hex } from '../../src/composer/documents/drafts';
import type { OpenedRecord } from '../../src/composer/documents/opening';
import { DocumentSession } from '../../src/composer/documents/session';
import { openDocument } from '../../src/composer/editor/openDocument';
import { FALLBACK_FORMAT } from '../../src/composer/formats/courtFormat';
import { bench, exposeBenchmarks } from '../bench';
import './bench.css';

const MATTER = 'bench-case';
const ID = 'doc-bench';
const PATH = `Composer/${ID}.json`;
const PARAGRAPHS = 300; // about three double-spaced paragraphs a page
const SENTENCE = 'The carrier delivered the load four days after the agreed date, and the shipper recorded the delay in its dispatch log. ';

function longDraft(): ComposerDoc {
  const content: DocNode[] = [];
  for (let i = 0; i < PARAGRAPHS; i += 1) {
    if (i % 20 === 0) content.push({ type: 'heading', attrs: { level: 2, blockId: `bh${i}` }, content: [{ type: 'text', text: `PART ${i / 20 + 1}` }] });
    content.push({ type: 'paragraph', attrs: { blockId: `bp${i}`, numbered: true }, content: [{ type: 'text', text: SENTENCE.repeat(4) }] });
  }
  return { type: 'doc', content };
}

const content = longDraft();
const text = draftText(content);
benchFiles.set(PATH, text);

const record: OpenedRecord = {
  document: {
    meta: {
      id: ID, title: 'Brief', docType: 'brief', status: 'DRAFT', formatKey: 'federal', updatedAt: new Date().toISOString(),
      updatedBy: null, lock: null, currentVersionId: '1', words: 0, location: 'FIRM_DRIVE', path: null,
    },
    content,
    caseData: {
      court: null, division: null, caseNumber: null, judge: null, magistrate: null, juryDemand: false, plaintiffs: [],
      defendants: [], representing: null, firm: { name: null, address: [], phone: null }, attorneys: [], defaultSignerId: null,
    },
    format: FALLBACK_FORMAT,
    trackChanges: false,
    exhibits: [],
    evidenceNow: {},
    restricted: false,
  },
  draft: { path: PATH, text },
  unreadable: null,
};

const session = new DocumentSession({ matterId: MATTER, record, mayEdit: true, reload: () => {} });
const { editor } = openDocument({ content });
session.attach(editor, null);
let base = '1';
let flip = false;

bench('one autosave of a 100-page firm-drive draft', {
  async run() {
    // A one-character change, as a keystroke makes, then the save it sets off.
    flip = !flip;
    editor.commands.insertContentAt(2, flip ? 'x' : 'y');
    await session.flush();
    base = session.getSnapshot().meta.currentVersionId;
  },
  async reference() {
    await shell.invoke('drive_fingerprint', { root: '/cases/bench', relativePath: PATH });
    const now = benchFiles.get(PATH)!;
    await shell.invoke('drive_write', { root: '/cases/bench', relativePath: PATH, text: now });
    const answer = (await shell.invoke('api_request', {
      method: 'PUT',
      path: `/api/v1/matters/${MATTER}/composer/${ID}`,
      body: { baseVersionId: base, location: 'FIRM_DRIVE', contentSha256: await sha256Hex(now), words: 0 },
    })) as { versionId: string };
    base = answer.versionId;
  },
  referenceLabel: 'the same three calls straight from the page',
  target: 1.5,
  warmup: 3,
});

exposeBenchmarks();
