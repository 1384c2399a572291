import { execFileSync } from 'node:child_process';
import { mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import { afterAll, describe, expect, it } from 'vitest';

import { disclosureCsv, disclosureFileName } from './disclosureCsv';
import type { DisclosureDetailView } from './records';

const SUBJECTS = 'Loading, inspection and the "cold chain"\ron July 18\nand after';

const DETAIL: DisclosureDetailView = {
  id: 'd1', title: 'Plaintiff’s Initial Disclosures', party: 'Harlow Foods, Inc.', direction: 'SERVED', rule: 'Rule 26(a)(1)',
  servedAt: '2024-10-15', draft: false, supplement: 0, people: 2, documents: 1, insurance: 2, damagesTotal: 184220,
  peopleList: [
    { id: 'p1', name: 'Priya Anand', role: 'Quality assurance, Harlow', contact: null, subjects: SUBJECTS, witnessId: null },
    { id: 'p2', name: 'Lena Ortiz', role: null, contact: 'lena@example.test', subjects: 'Damages', witnessId: null },
  ],
  documentList: [{ id: 'x1', description: 'Temperature log', category: null, custodian: 'Harlow Foods', range: 'HFI-0003–HFI-0004', evidence: ['HFI-0003', 'HFI-0004'], count: null }],
  damages: [
    { id: 'm1', category: 'Goods', amount: 184220, computation: 'Invoice value', evidence: 'HFI-0006' },
    { id: 'm2', category: 'Lost contracts', amount: null, computation: 'To follow', evidence: null },
  ],
  insuranceList: [
    { id: 'i1', description: 'Cargo policy', party: 'Harlow Foods, Inc.', status: 'LOCATED' },
    { id: 'i2', description: 'Umbrella', party: null, status: 'ATTORNEY_REVIEWING' },
  ],
};

const EXPECTED = [
  ['Plaintiff’s Initial Disclosures'],
  ['Rule 26(a)(1) · served 15 Oct 2024'],
  [],
  ['A. Individuals likely to have discoverable information'],
  ['Name', 'Role', 'Contact', 'Subjects of information'],
  ['Priya Anand', 'Quality assurance, Harlow', '', SUBJECTS],
  ['Lena Ortiz', '', 'lena@example.test', 'Damages'],
  [],
  ['B. Documents'],
  ['Description', 'Category', 'Custodian', 'Range', 'Evidence'],
  ['Temperature log', '', 'Harlow Foods', 'HFI-0003–HFI-0004', 'HFI-0003 HFI-0004'],
  [],
  ['C. Damages computation'],
  ['Category', 'Amount', 'Computation', 'Evidence'],
  ['Goods', '$184,220.00', 'Invoice value', 'HFI-0006'],
  ['Lost contracts', '', 'To follow', ''],
  [],
  ['D. Insurance agreements'],
  ['Agreement', 'Party', 'Status'],
  ['Cargo policy', 'Harlow Foods, Inc.', 'Located'],
  ['Umbrella', '', 'Attorney review'],
];

const dirs: string[] = [];
afterAll(async () => {
  await Promise.all(dirs.map((dir) => rm(dir, { recursive: true, force: true })));
});

describe('the disclosure CSV', () => {
  it('is read back cell for cell by Python’s csv module from the saved file', async () => {
    const dir = await mkdtemp(join(tmpdir(), 'qv-disclosure-'));
    dirs.push(dir);
    const file = join(dir, disclosureFileName(DETAIL));
    await writeFile(file, disclosureCsv(DETAIL), 'utf8');
    const script = "import csv, json, sys\nwith open(sys.argv[1], newline='', encoding='utf-8') as f: print(json.dumps(list(csv.reader(f))))";
    const rows = JSON.parse(execFileSync('/usr/bin/python3', ['-c', script, file]).toString()) as string[][];
    expect(rows).toEqual(EXPECTED);
  });

  it('joins rows by line feeds with one after the last, and names the file from the title', () => {
    const text = disclosureCsv(DETAIL);
    expect(text.endsWith('Umbrella,,Attorney review\n')).toBe(true);
    expect(text).not.toContain('\r\n');
    expect(disclosureFileName(DETAIL)).toBe('Plaintiffs Initial Disclosures.csv');
    expect(disclosureCsv({ ...DETAIL, draft: true, servedAt: null }).split('\n')[1]).toBe('Rule 26(a)(1) · draft');
  });
});
