import { describe, expect, it } from 'vitest';
import { countedDoc, withBlock } from '../testing/reads';
import { doc, head, ins, node, numberedPara, para, text } from '../testing/nodes';
import type { ComposerDoc } from './document';
import { countChanges } from './changes';
import { authorityLinks, citationSequence, evidenceLinks } from './links';
import { perBlock } from './perBlock';
import { draftingPrompts, outline, wordCount } from './text';

const snapshot = { code: 'EV-7', title: 'Haulage agreement', batesBegin: 'HFL-0001', batesEnd: 'HFL-0004', privilege: 'NON_PRIVILEGED', confidentiality: 'PUBLIC', date: null };
const caseSnapshot = { title: 'Bell Atlantic Corp. v. Twombly', shortTitle: null, citations: [], courtId: 'scotus', courtCitation: null, decidedAt: '2007-05-21', dateApproximate: false, docketNumber: null, precedential: true, code: null };
const evidenceCite = (id: string) => node('evidenceCite', { id, evidenceId: 'ev7', page: 3, pinCite: null, quote: null, snapshot, origin: 'HUMAN' });
const authorityCite = (id: string) =>
  node('authorityCite', { id, authorityId: 'a1', opinionId: null, paragraph: null, pin: '555', quote: null, parenthetical: null, signal: null, name: null, form: 'auto', snapshot: caseSnapshot, origin: 'HUMAN' });

const BRIEF: ComposerDoc = doc(
  head('h1', 1, 'Statement of facts'),
  numberedPara('n1', text('The carrier delivered late. '), evidenceCite('c1')),
  para('p1', text('Harlow rebooked the freight at [the spot rate] and paid the difference.')),
  node('blockquote', { blockId: 'q1' }, [numberedPara('n2', text('A party that fails to deliver'))]),
  para('p2', text('See '), authorityCite('l1'), text(' and the log.', ins('u1'))),
  head('h2', 2, 'Argument'),
  numberedPara('n3', text('Brightline never disputed the delay.')),
);

// What the window, the panels and the storage read out of the whole document.
const READINGS: Array<[string, (content: ComposerDoc) => unknown]> = [
  ['the word count', wordCount],
  ['the outline', outline],
  ['the drafting prompts', draftingPrompts],
  ['the evidence citations', evidenceLinks],
  ['the authority citations', authorityLinks],
  ['the order of the citations', citationSequence],
  ['the count of tracked changes', countChanges],
];

describe('readings of the whole document, block by block', () => {
  it.each(READINGS)('%s reads again only the block a key changed, and comes out as a fresh reading does', (_what, read) => {
    const counted = countedDoc(BRIEF);
    read(counted.doc);
    expect(counted.walked()).toEqual(BRIEF.content.map((_block, at) => at));
    counted.reset();
    const typed = withBlock(counted.doc, 2, para('p1', text('Harlow rebooked the freight at [the spot rate] and paid the difference twice.'), text(' Typed', ins('u2'))));
    const again = read(typed);
    expect(counted.walked()).toEqual([]);
    expect(again).toEqual(read(JSON.parse(JSON.stringify(typed)) as ComposerDoc));
  });

  it('keeps a reading for as long as the block object lives, and reads a new object again', () => {
    const reads: string[] = [];
    const textOf = perBlock((block) => {
      reads.push(block.attrs?.blockId as string);
      return block.content?.length ?? 0;
    });
    const first = para('p1', text('one'));
    expect([textOf(first), textOf(first), textOf(para('p1', text('one'), text('two')))]).toEqual([1, 1, 2]);
    expect(reads).toEqual(['p1', 'p1']);
  });
});
