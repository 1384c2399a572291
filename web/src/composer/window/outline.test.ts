import { describe, expect, it } from 'vitest';

import { doc, head, node, para, text } from '../testing/nodes';
import { exhibitRows, outlineRows } from './outline';

const cite = (id: string, evidenceId: string, code: string | null) =>
  node('evidenceCite', { id, evidenceId, page: null, pinCite: null, quote: null, snapshot: code ? { code } : null, origin: 'HUMAN' });

describe('the outline', () => {
  it('lists headings by level, the caption and the signature, an empty heading as untitled', () => {
    const rows = outlineRows(doc(
      node('caption', { blockId: 'b-cap' }),
      head('b-1', 1, 'Argument'),
      para('b-p', text('Some text.')),
      head('b-2', 2, ''),
      head('b-3', 3, 'Damages'),
      node('signatureBlock', { blockId: 'b-sig' }),
    ));
    expect(rows.map((row) => [row.label, row.depth, row.index])).toEqual([
      ['Caption', 0, 0],
      ['Argument', 0, 1],
      ['Untitled section', 1, 3],
      ['Damages', 2, 4],
      ['Signature', 0, 5],
    ]);
    expect(rows[2]!.hasText).toBe(false);
  });

  it('lists the exhibits in order, then the other cited documents once each', () => {
    const content = doc(
      para('b-1', cite('c1', 'ev-2', 'HFI-0002'), cite('c2', 'ev-9', null), cite('c3', 'ev-2', 'HFI-0002')),
      para('b-2', cite('c4', 'ev-7', null), cite('c5', 'ev-5', null)),
    );
    const rows = exhibitRows(content, [{ evidenceId: 'ev-5', label: '1' }, { evidenceId: 'ev-2', label: '2' }], {
      'ev-7': { state: 'present', code: 'BLG000101' },
      'ev-5': { state: 'present', code: 'HFI-0005' },
    });
    expect(rows.map((row) => row.text)).toEqual(['Ex. 1 · HFI-0005', 'Ex. 2 · HFI-0002', 'EV-9', 'BLG000101']);
    expect(exhibitRows(doc(para('b', text('x'))), [], {})).toEqual([]);
  });
});
