import { describe, expect, it } from 'vitest';

import { citationText, cutText, excerptPieces, findPieces, labelText, linkGroups, linkTitle, passagePage } from './text';

describe('labels', () => {
  it.each([
    ['short', 40, 'short'],
    ['a'.repeat(40), 40, 'a'.repeat(40)],
    ['a'.repeat(41), 40, 'a'.repeat(39) + '…'],
    // Code points, not UTF-16 units: an emoji counts as one and is never split.
    ['😀'.repeat(41), 40, '😀'.repeat(39) + '…'],
  ])('cuts %j to %i', (text, max, expected) => {
    expect(cutText(text, max)).toBe(expected);
  });

  it('cuts labels to 40 and titles in link labels to 32', () => {
    const title = 'Hollis Dairy Cooperative v. Tamarack Transport';
    expect(Array.from(labelText(title)).length).toBe(40);
    expect(linkTitle(title)).toBe('Hollis Dairy Cooperative v. Tam…');
  });
});

describe('citations', () => {
  it.each([
    ['961 P.2d 114 (Colo. 1998)', '961 P.2d 114'],
    ['2015 CO 21', '2015 CO 21'],
    ['663 F.3d 1180 (10th Cir. 2011) ', '663 F.3d 1180'],
    [null, '—'],
    ['', '—'],
  ])('%j shows as %j', (citation, shown) => {
    expect(citationText(citation)).toBe(shown);
  });
});

describe('excerpt marks', () => {
  it.each([
    ['no marks', [{ text: 'no marks', marked: false }]],
    ['a «one» and «two» b', [
      { text: 'a ', marked: false }, { text: 'one', marked: true }, { text: ' and ', marked: false },
      { text: 'two', marked: true }, { text: ' b', marked: false },
    ]],
    ['left « open', [{ text: 'left « open', marked: false }]],
    ['«x» then »', [{ text: 'x', marked: true }, { text: ' then »', marked: false }]],
    ['<b>«bold»</b>', [{ text: '<b>', marked: false }, { text: 'bold', marked: true }, { text: '</b>', marked: false }]],
  ])('%j', (excerpt, pieces) => {
    expect(excerptPieces(excerpt)).toEqual(pieces);
  });

  it('finds ignoring case', () => {
    expect(findPieces('Reliance and RELIANCE', 'reliance').filter((piece) => piece.marked).map((piece) => piece.text)).toEqual([
      'Reliance',
      'RELIANCE',
    ]);
  });
});

describe('the page of a passage', () => {
  const paragraphs = [
    { t: 'First paragraph text here.', p: [[6, '115'] as [number, string]] },
    { t: 'Second paragraph, which breaks at word nine here.', p: [[20, '116'] as [number, string]] },
    { t: 'Third with none.' },
  ];
  it.each([
    ['after the break in its paragraph', 1, 'breaks at word', '116'],
    ['before its paragraph’s first break: an earlier paragraph’s last', 1, 'Second paragraph', '115'],
    ['in a paragraph without breaks: the one before', 2, 'Third', '116'],
    ['no break anywhere before: the first citation’s page', 0, 'First', '114'],
  ])('%s', (_name, index, selection, page) => {
    expect(passagePage(paragraphs, index, selection, '114')).toBe(page);
  });
});

describe('link groups', () => {
  it('groups by relation and shows Background only when there is one', () => {
    const links = [{ relation: 'SUPPORTS' }, { relation: 'DISTINGUISHES' }, { relation: 'DEFINES_STANDARD' }, { relation: 'CONTRADICTS' }];
    expect(linkGroups(links).map((group) => [group.group, group.links.length])).toEqual([
      ['Supporting', 2],
      ['Contrary', 2],
    ]);
    expect(linkGroups([...links, { relation: 'OTHER' }, { relation: 'BACKGROUND' }]).map((group) => group.links.length)).toEqual([2, 2, 2]);
  });
});
