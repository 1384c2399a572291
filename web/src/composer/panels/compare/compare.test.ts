import { describe, expect, it } from 'vitest';
import { doc, head, node, numberedPara, para, text } from '../../testing/nodes';
import { figuresIn } from './figures';
import { compareDocuments } from './inPage';
import { DIFF_LIMIT, tokens, wordDiff } from './wordDiff';

describe('tokens', () => {
  it.each([
    ['Paid $1,250.00 on 5%.', ['Paid', ' ', '$1,250.00', ' ', 'on', ' ', '5%.']],
    ['Harlow’s (first)  try', ['Harlow’s', ' ', '(', 'first', ')', '  ', 'try']],
    ['a-b;c', ['a-b', ';', 'c']],
  ])('%s', (input, expected) => {
    expect(tokens(input)).toEqual(expected);
  });
});

describe('the word diff', () => {
  it('keeps the common words and merges neighbouring pieces', () => {
    expect(wordDiff('The truck left late', 'The red truck left on time')).toEqual([
      { kind: 'same', text: 'The ' },
      { kind: 'ins', text: 'red ' },
      { kind: 'same', text: 'truck left ' },
      { kind: 'del', text: 'late' },
      { kind: 'ins', text: 'on time' },
    ]);
  });

  it('swaps the texts whole past the limit', () => {
    const side = Math.ceil(Math.sqrt(DIFF_LIMIT)) + 1;
    const before = Array.from({ length: side / 2 }, () => 'a ').join('');
    const after = `${before}b`;
    expect(tokens(before).length * tokens(after).length).toBeGreaterThan(DIFF_LIMIT);
    expect(wordDiff(before, after)).toEqual([{ kind: 'del', text: before }, { kind: 'ins', text: after }]);
  });
});

describe('figures', () => {
  it.each([
    ['owed $12,500 and $40', ['$12,500', '$40']],
    ['about 1,250,000 units', ['1,250,000']],
    ['rose 12.5% and 3 %', ['12.5%', '3 %']],
    ['on March 3, 2024 and 4 April 2023', ['March 3, 2024', '4 April 2023']],
    ['on 2024-03-03 or 3/4/2024', ['2024-03-03', '3/4/2024']],
    ['only 1250 and page 12', []],
  ])('%s', (input, expected) => {
    expect([...figuresIn(input)]).toEqual(expected);
  });
});

describe('the comparison in the page', () => {
  const before = doc(
    node('caption', { blockId: 'c1' }),
    head('h1', 1, 'Facts'),
    numberedPara('n1', text('Harlow paid $10,000.')),
    numberedPara('n2', text('The truck was late.')),
    para('p9', text('Old closing.')),
  );

  it('gives no differences for two identical versions', () => {
    const result = compareDocuments(before, structuredClone(before), { from: 'Created', to: 'Current draft' });
    expect(result.summary).toMatchObject({ added: 0, removed: 0, changed: 0, citationsAdded: [], figuresAdded: [] });
    expect(result.diff.every((block) => block.change === 'same')).toBe(true);
    expect(result.diff[0]).toMatchObject({ label: 'Caption', pieces: [{ kind: 'same', text: '[Caption]' }] });
  });

  it('walks the new version: removed before the next kept block, changed, added, removed at the end', () => {
    const after = doc(
      node('caption', { blockId: 'c1' }),
      head('h1', 1, 'Facts'),
      numberedPara('n2', text('The truck was very late.'), node('evidenceCite', { id: 'e1', snapshot: { code: 'HAR-7' }, page: 3 })),
      numberedPara('n3', text('Damages reached $25,000.', { type: 'insertion', attrs: { authorId: 'u1' } })),
      para('p4', text('')),
    );
    const result = compareDocuments(before, after, { from: 'Created', to: 'Current draft' });
    expect(result.diff.map((block) => [block.blockId, block.change, block.label])).toEqual([
      ['c1', 'same', 'Caption'],
      ['h1', 'same', 'Heading'],
      ['n1', 'removed', '¶ 1'],
      ['n2', 'changed', '¶ 1'],
      ['n3', 'added', '¶ 2'],
      ['p9', 'removed', 'Paragraph'],
    ]);
    expect(result.summary).toEqual({
      added: 1, removed: 2, changed: 1,
      citationsAdded: ['HAR-7'], citationsRemoved: [],
      figuresAdded: ['$25,000'], figuresRemoved: ['$10,000'],
      numberedBefore: 2, numberedAfter: 2,
    });
  });
});
