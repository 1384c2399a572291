// The files these views write, read back by independent readers: Python's csv module and
// python-docx (Debian's python3-docx).
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';

import { loadDocx } from '../../shared/docx/loadDocx';
import type { AuditEvent } from './audit';
import { auditCsv, AUDIT_COLUMNS, reportCsv } from './csv';
import type { Report } from './model';
import { reportDocx } from './word';

const dir = mkdtempSync(join(tmpdir(), 'qv-reports-'));
afterAll(() => rmSync(dir, { recursive: true, force: true }));

function write(name: string, data: string | Uint8Array): string {
  const path = join(dir, name);
  writeFileSync(path, data);
  return path;
}

const CSV_READER = `
import csv, json, sys
with open(sys.argv[1], newline='', encoding='utf-8') as f:
    print(json.dumps(list(csv.reader(f))))
`;

function readCsv(path: string): string[][] {
  return JSON.parse(execFileSync('/usr/bin/python3', ['-c', CSV_READER, path]).toString()) as string[][];
}

const report: Report = {
  slug: 'chronology',
  title: 'Master chronology',
  blurb: '',
  capability: 'fact.edit',
  workProduct: true,
  tables: [
    {
      caption: 'Events, "as pleaded"',
      columns: ['Date', 'Event', 'Amount', 'Note', 'A', 'B', 'C', 'D'],
      rows: [
        ['2024-06-11', 'Load left\r\nthe yard, late', 1250.5, null, 'a', 'b', 'c', 'd'],
        ['2024-06-12', 'Said "54 °F"', 0, 'cr\ronly', 'a', 'b', 'c', 'd'],
      ],
      note: 'Dates as the record gives them.',
    },
    { caption: 'Nothing here', columns: ['X'], rows: [] },
  ],
};

describe('the report CSV', () => {
  it('reads back as caption, columns and rows per table, nulls empty, line breaks kept', () => {
    const text = reportCsv(report);
    expect(text).toContain('\r\n\r\n');
    expect(readCsv(write('report.csv', text))).toEqual([
      ['Events, "as pleaded"'],
      ['Date', 'Event', 'Amount', 'Note', 'A', 'B', 'C', 'D'],
      ['2024-06-11', 'Load left\r\nthe yard, late', '1250.5', '', 'a', 'b', 'c', 'd'],
      ['2024-06-12', 'Said "54 °F"', '0', 'cr\ronly', 'a', 'b', 'c', 'd'],
      [],
      ['Nothing here'],
      ['X'],
    ]);
  });
});

describe('the audit CSV', () => {
  it('reads back with its nine columns, the channel by label and the values as JSON', () => {
    const events: AuditEvent[] = [
      {
        id: 'a1', at: '2025-03-04T14:05:09.000Z', actorId: 'u1', actorLabel: 'Dana Whitlock', action: 'evidence.update',
        entityType: 'Evidence', entityId: 'ev-1', entityLabel: 'HFI-0007', channel: 'office', ip: '198.51.100.24',
        previousValue: { title: 'Line\none, "two"' }, newValue: { title: 'x' },
      },
      {
        id: 'a2', at: '2025-03-04T10:00:00.000Z', actorId: null, actorLabel: 'Quorvane AI', action: 'ai.agent.run',
        entityType: 'Agent run', entityId: 'job-1', entityLabel: null, channel: 'system', ip: null, previousValue: null, newValue: null,
      },
    ];
    expect(readCsv(write('audit.csv', auditCsv(events)))).toEqual([
      [...AUDIT_COLUMNS],
      ['2025-03-04 14:05:09', 'Dana Whitlock', 'evidence.update', 'Evidence', 'HFI-0007', 'Word/Excel add-in', '198.51.100.24', '{"title":"Line\\none, \\"two\\""}', '{"title":"x"}'],
      ['2025-03-04 10:00:00', 'Quorvane AI', 'ai.agent.run', 'Agent run', 'job-1', 'Quorvane', '', '', ''],
    ]);
  });
});

const DOCX_READER = `
import docx, json, sys
from docx.shared import Emu
d = docx.Document(sys.argv[1])
s = d.sections[0]
W = '{http://schemas.openxmlformats.org/wordprocessingml/2006/main}'
tables = []
for t in d.tables:
    first = t.rows[0]._tr
    trPr = first.find(W + 'trPr')
    tables.append({
        'header': [c.text for c in t.rows[0].cells],
        'repeats': trPr is not None and trPr.find(W + 'tblHeader') is not None,
        'cantSplit': all(r._tr.find(W + 'trPr') is not None and r._tr.find(W + 'trPr').find(W + 'cantSplit') is not None for r in t.rows),
        'bold': all(run.bold for c in t.rows[0].cells for p in c.paragraphs for run in p.runs),
        'rows': [[c.text for c in r.cells] for r in t.rows[1:]],
    })
footer = s.footer._element.xml
print(json.dumps({
    'orientation': int(s.orientation),
    'width_in': round(s.page_width.inches, 2),
    'height_in': round(s.page_height.inches, 2),
    'margin_in': round(s.left_margin.inches, 2),
    'paras': [{'style': p.style.name, 'text': p.text, 'bold': [r.bold for r in p.runs], 'italic': [r.italic for r in p.runs],
               'color': [str(r.font.color.rgb) if r.font.color and r.font.color.type else None for r in p.runs]} for p in d.paragraphs],
    'tables': tables,
    'footer_text': ''.join(p.text for p in s.footer.paragraphs),
    'footer_fields': 'PAGE' in footer and 'NUMPAGES' in footer,
    'footer_right': s.footer.paragraphs[0].alignment is not None and int(s.footer.paragraphs[0].alignment) == 2,
    'creator': d.core_properties.author,
}))
`;

interface DocxRead {
  orientation: number;
  width_in: number;
  height_in: number;
  margin_in: number;
  paras: Array<{ style: string; text: string; bold: Array<boolean | null>; italic: Array<boolean | null>; color: Array<string | null> }>;
  tables: Array<{ header: string[]; repeats: boolean; cantSplit: boolean; bold: boolean; rows: string[][] }>;
  footer_text: string;
  footer_fields: boolean;
  footer_right: boolean;
  creator: string;
}

function readDocx(path: string): DocxRead {
  return JSON.parse(execFileSync('/usr/bin/python3', ['-c', DOCX_READER, path]).toString()) as DocxRead;
}

describe('the Word report made in the page', () => {
  // The writer loads with the first file; here it loads before any test's own time starts.
  beforeAll(() => loadDocx(), 120_000);
  // python-docx starts slowly on a loaded machine.
  const PYTHON_READ_MS = 60_000;

  it('is landscape letter with a repeated bold header row, the work-product line and the page footer', async () => {
    const doc = readDocx(write('report.docx', await reportDocx(report, 'HARLOW FOODS, INC. v. BRIGHTLINE LOGISTICS, LLC')));
    expect(doc).toMatchObject({ orientation: 1, width_in: 11, height_in: 8.5, margin_in: 0.75, creator: 'Quorvane' });
    expect(doc.paras.slice(0, 4).map((p) => [p.style, p.text])).toEqual([
      ['Normal', 'HARLOW FOODS, INC. v. BRIGHTLINE LOGISTICS, LLC'],
      ['Heading 1', 'Master chronology'],
      ['Normal', 'Attorney work product — do not produce.'],
      ['Heading 2', 'Events, "as pleaded"'],
    ]);
    expect(doc.paras[2]).toMatchObject({ bold: [true], color: ['43307C'] });
    expect(doc.tables).toHaveLength(1);
    expect(doc.tables[0]).toMatchObject({ repeats: true, cantSplit: true, bold: true, header: report.tables[0]!.columns });
    expect(doc.tables[0]!.rows[0]![3]).toBe('');
    const texts = doc.paras.map((p) => p.text);
    expect(texts).toContain('Nothing here');
    const empty = doc.paras.find((p) => p.text === 'No records in this category.');
    expect(empty?.italic).toEqual([true]);
    expect(doc.paras.find((p) => p.text === 'Dates as the record gives them.')).toMatchObject({ italic: [true], color: ['5B6875'] });
    expect(doc.footer_text).toMatch(/^Master chronology · Page .* of /);
    expect(doc.footer_fields).toBe(true);
    expect(doc.footer_right).toBe(true);
  }, PYTHON_READ_MS);

  it('stays portrait with 7 columns and no work-product line for a producible report', async () => {
    const producible: Report = { ...report, workProduct: false, tables: [{ columns: ['1', '2', '3', '4', '5', '6', '7'], rows: [] }] };
    const doc = readDocx(write('producible.docx', await reportDocx(producible, 'Caption')));
    expect(doc).toMatchObject({ orientation: 0, width_in: 8.5, height_in: 11 });
    expect(doc.paras.map((p) => p.text)).not.toContain('Attorney work product — do not produce.');
  }, PYTHON_READ_MS);
});
