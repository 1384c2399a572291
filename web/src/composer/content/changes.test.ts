import { describe, expect, it } from 'vitest';
import { del, doc, head, ins, node, para, text } from '../testing/nodes';
import { countChanges, resolveChanges } from './changes';
import { plainText } from './text';

const cite = (marks: ReturnType<typeof ins>[]) => ({ ...node('evidenceCite', { id: 'c1', evidenceId: 'e1' }), marks });

describe('resolveChanges', () => {
  const mixed = doc(
    para('p1', text('Kept '), text('new ', ins('u1')), text('old ', del('u2')), text('end', { type: 'bold' }, ins('u1'))),
    para('p2', text('Only inserted', ins('u1'))),
    para('p3', text('Only deleted', del('u1')), cite([del('u1')])),
    head('h1', 2, 'Heading'),
    para('p4'),
    node('bulletList', { blockId: 'l' }, [node('listItem', {}, [para(null, text('gone', ins('u3'))), para(null, text('stays'))])]),
  );

  it('accepting drops deleted nodes, keeps insertions without their marks, and drops emptied paragraphs', () => {
    const accepted = resolveChanges(mixed, 'accept');
    expect(accepted.content.map((block) => [block.attrs?.['blockId'], plainText(block)])).toEqual([
      ['p1', 'Kept new end'], ['p2', 'Only inserted'], ['h1', 'Heading'], ['p4', ''], ['l', 'gonestays'],
    ]);
    expect(accepted.content[0]!.content!.map((part) => part.marks ?? [])).toEqual([[], [], [{ type: 'bold' }]]);
    expect(JSON.stringify(accepted)).not.toMatch(/insertion|deletion/);
  });

  it('rejecting drops insertions, keeps deletions without their marks, and drops emptied paragraphs', () => {
    const rejected = resolveChanges(mixed, 'reject');
    expect(rejected.content.map((block) => [block.attrs?.['blockId'], plainText(block)])).toEqual([
      ['p1', 'Kept old '], ['p3', 'Only deleted'], ['h1', 'Heading'], ['p4', ''], ['l', 'stays'],
    ]);
    expect(rejected.content[1]!.content!.map((part) => part.type)).toEqual(['text', 'evidenceCite']);
    expect(JSON.stringify(rejected)).not.toMatch(/insertion|deletion/);
  });

  it('leaves the document it is given alone', () => {
    const before = JSON.stringify(mixed);
    resolveChanges(mixed, 'accept');
    resolveChanges(mixed, 'reject');
    expect(JSON.stringify(mixed)).toBe(before);
  });
});

describe('countChanges', () => {
  it.each([
    ['no changes', doc(para('p', text('plain'))), 0],
    ['one insertion over several nodes', doc(para('p', text('a', ins('u1')), text('b', { type: 'bold' }, ins('u1')), cite([ins('u1')]))), 1],
    ['two adjacent insertions by two authors', doc(para('p', text('a', ins('u1')), text('b', ins('u2')))), 2],
    ['an insertion and a deletion by one author', doc(para('p', text('a', ins('u1')), text('b', del('u1')))), 2],
    ['one author’s insertion broken by plain text', doc(para('p', text('a', ins('u1')), text(' '), text('b', ins('u1')))), 2],
    ['an insertion that crosses into the next paragraph', doc(para('p1', text('end', ins('u1'))), para('p2', text('start', ins('u1')))), 2],
    ['changes inside a list item', doc(node('bulletList', { blockId: 'l' }, [node('listItem', {}, [para(null, text('x', del('u1')))])])), 1],
  ])('counts %s', (_what, value, count) => {
    expect(countChanges(value)).toBe(count);
  });
});
