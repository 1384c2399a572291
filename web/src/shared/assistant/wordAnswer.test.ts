import { execFileSync } from 'node:child_process';
import { beforeAll, describe, expect, it } from 'vitest';

import { loadDocx } from '../docx/loadDocx';
import { sampleAnswerFor } from './sampleAnswer';
import { answerDocx } from './wordAnswer';

// Read by python-docx (Debian's python3-docx, for the system's Python), not by our own code.
const READER = `
import sys, io, json, docx
from lxml import etree
d = docx.Document(io.BytesIO(sys.stdin.buffer.read()))
font = d.styles['Normal'].font
paras = []
for p in d.paragraphs:
    paras.append({
        'style': p.style.name,
        'text': p.text,
        'after': p.paragraph_format.space_after.pt if p.paragraph_format.space_after is not None else None,
        'before': p.paragraph_format.space_before.pt if p.paragraph_format.space_before is not None else None,
        'runs': [{'text': r.text, 'color': str(r.font.color.rgb) if r.font.color and r.font.color.type else None, 'italic': r.italic} for r in p.runs],
    })
defaults = d.styles.element.find('.//{http://schemas.openxmlformats.org/wordprocessingml/2006/main}rPrDefault')
print(json.dumps({'paras': paras, 'defaults': etree.tostring(defaults).decode() if defaults is not None else ''}))
`;

interface Read {
  paras: Array<{ style: string; text: string; after: number | null; before: number | null; runs: Array<{ text: string; color: string | null; italic: boolean | null }> }>;
  defaults: string;
}

function read(bytes: Uint8Array): Read {
  return JSON.parse(execFileSync('/usr/bin/python3', ['-c', READER], { input: Buffer.from(bytes) }).toString()) as Read;
}

describe('the answer saved as Word', () => {
  // The writer loads with the first file; here it loads before the test's own time starts.
  beforeAll(() => loadDocx(), 120_000);
  // python-docx starts slowly on a loaded machine.
  const PYTHON_READ_MS = 60_000;

  it('holds the question as heading 1, the segment headings, chips in 1F4E79 and the closing italic line', async () => {
    const question = 'What is the claim worth?';
    const answer = sampleAnswerFor(question);
    const doc = read(await answerDocx(question, answer));
    const headings = doc.paras.filter((p) => p.style.startsWith('Heading')).map((p) => [p.style, p.text]);
    expect(headings).toEqual([
      ['Heading 1', question],
      ['Heading 2', 'Answer'],
      ['Heading 2', 'What cuts against it'],
      ['Heading 2', 'Not in the record'],
    ]);
    const body = doc.paras.filter((p) => !p.style.startsWith('Heading'));
    const chips = body.flatMap((p) => p.runs).filter((run) => run.text.startsWith('['));
    expect(chips.map((run) => run.text)).toContain('[HFI-0006]');
    expect(chips.every((run) => run.color === '1F4E79')).toBe(true);
    expect(body[0]!.after).toBe(8);
    const closing = doc.paras.at(-1)!;
    expect(closing.text).toBe('AI answer — needs review');
    expect(closing.runs[0]).toMatchObject({ italic: true, color: '5B3FA8' });
    expect(closing.before).toBe(12);
    expect(doc.defaults).toContain('Calibri');
    expect(doc.defaults).toMatch(/w:sz w:val="22"/);
  }, PYTHON_READ_MS);
});
