// @vitest-environment jsdom
import { beforeEach, describe, expect, it, vi } from 'vitest';

import { fakeInternals } from '../../service/shell.fake';
import { AUDIT_CAP, cappedLine, changeRows, fromService, actorChoices, actionChoices } from './audit';
import { groupReports, offeredReports } from './catalogue';
import { readAudit } from './data';
import { columnWidths, layoutPages, type Heights } from './layout';
import { packManifest, PART_LIMIT_BYTES } from './manifest';
import { isLandscape, type ReportTable } from './model';
import { partFileName, reportFileName } from './names';
import { formatSize } from '../../shared/format/format';
import { canFrom } from '../../shared/viewContext/capabilities';
import { buildAuditEvents, filterAuditEvents } from './sample';

vi.mock('../../service/shell', async (real) => (await import('../../service/shell.fake')).mockShellModule(await real()));

const tableOf = (columns: number, rows = 1): ReportTable => ({
  columns: Array.from({ length: columns }, (_, at) => `Column ${at + 1}`),
  rows: Array.from({ length: rows }, () => Array.from({ length: columns }, () => 'x')),
});

describe('names', () => {
  it.each([
    ['A/B: Acme v. Beta', 1, 2, 'A_B_ Acme v. Beta - part 1 of 2.zip'],
    ['Harlow Foods v. Brightline', 3, 3, 'Harlow Foods v. Brightline - part 3 of 3.zip'],
    ['x'.repeat(90), 1, 1, `${'x'.repeat(80)} - part 1 of 1.zip`],
  ])('saves %s part %i of %i as %s', (name, part, parts, expected) => {
    expect(partFileName(name, part, parts)).toBe(expected);
  });

  it('names a report file from the case name and slug', () => {
    expect(reportFileName(' A/B: Acme v. Beta ', 'chronology', 'csv')).toBe('ab-acme-v.-beta-chronology.csv');
  });

  it.each([
    [512, '512 B'],
    [14 * 1024, '14 KB'],
    [3.2 * 1024 ** 2, '3.2 MB'],
    [1.1 * 1024 ** 3, '1.1 GB'],
  ])('writes %i bytes as %s', (bytes, text) => expect(formatSize(bytes)).toBe(text));
});

describe('the catalogue', () => {
  it('offers by capability, leaves litigation-only reports out of other cases and groups producible first', () => {
    const can = canFrom(['evidence.edit', 'disclosure.export']);
    expect(offeredReports(can, true).map((r) => r.slug)).toEqual([
      'disclosure-people', 'disclosure-documents', 'damages-computation', 'privilege-log', 'production-log',
    ]);
    expect(offeredReports(can, false).map((r) => r.slug)).toEqual(['privilege-log']);
    expect(groupReports(offeredReports(can, true)).map((g) => [g.label, g.reports.length])).toEqual([
      ['Producible', 4],
      ['Work product', 1],
    ]);
    expect(groupReports([])).toEqual([]);
  });
});

describe('orientation', () => {
  it.each([
    [8, true],
    [7, false],
  ])('a widest table of %i columns is landscape: %s', (columns, landscape) => {
    expect(isLandscape({ tables: [tableOf(3), tableOf(columns)] })).toBe(landscape);
  });
});

describe('column widths', () => {
  it('weighs headings, words and cells as the rule says and shares out 100 %', () => {
    const widths = columnWidths({ columns: ['Code', 'Description'], rows: [['EX-1', 'a '.repeat(40).trim()], ['EX-22', null]] });
    // Code: max(4, min(5, 14)) + 2 = 7, max(7, 5, min(5, 46)) = 7; Description: 11 + 2 = 13, min(79, 46) = 46.
    expect(widths[0]).toBeCloseTo((7 / 53) * 100);
    expect(widths[1]).toBeCloseTo((46 / 53) * 100);
  });
});

describe('the paged layout', () => {
  const heights = (rows: number[], extra: Partial<Heights['tables'][number]> = {}): Heights => ({
    head: 100,
    tables: [{ caption: 20, header: 30, rows, empty: 20, note: 10, ...extra }],
  });

  it('gives an empty table its caption and the empty line but no header', () => {
    const pages = layoutPages({ tables: [{ caption: 'Witnesses', columns: ['A'], rows: [] }] }, heights([]), 900);
    expect(pages).toEqual([[{ kind: 'head' }, { kind: 'caption', table: 0 }, { kind: 'empty', table: 0 }]]);
  });

  it('moves caption, header and first row together and repeats the header on the next page', () => {
    const table = { caption: 'T', columns: ['A'], rows: [['1'], ['2'], ['3']] };
    const pages = layoutPages({ tables: [table] }, heights([50, 50, 50]), 180);
    expect(pages.map((page) => page.map((piece) => piece.kind))).toEqual([
      ['head'],
      ['caption', 'header', 'row', 'row'],
      ['header', 'row'],
    ]);
  });

  it('puts a row taller than a page on a fresh page and lets it run over, so the layout ends', () => {
    const table = { columns: ['A'], rows: [['1'], ['tall'], ['3']] };
    const pages = layoutPages({ tables: [table] }, heights([40, 5_000, 40]), 300);
    expect(pages.map((page) => page.map((piece) => piece.kind))).toEqual([
      ['head', 'header', 'row'],
      ['header', 'row'],
      ['header', 'row'],
    ]);
    const first = layoutPages({ tables: [table] }, heights([5_000, 40, 40]), 300);
    expect(first.map((page) => page.map((piece) => piece.kind))).toEqual([['head'], ['header', 'row'], ['header', 'row', 'row']]);
  });
});

describe('the export manifest', () => {
  it('packs by code in numeric order, leaves firm-drive files out and gives a document over 250 MiB a part alone', () => {
    const manifest = packManifest([
      { code: 'HFI-10', byteSize: 100, onFirmDrive: false },
      { code: 'HFI-2', byteSize: PART_LIMIT_BYTES - 50, onFirmDrive: false },
      { code: 'HFI-3', byteSize: 60, onFirmDrive: false },
      { code: 'HFI-4', byteSize: PART_LIMIT_BYTES + 1, onFirmDrive: false },
      { code: 'HFI-5', byteSize: 10, onFirmDrive: true },
    ]);
    expect(manifest.parts.map((part) => [part.first, part.last, part.documents])).toEqual([
      ['HFI-2', 'HFI-2', 1],
      ['HFI-3', 'HFI-3', 1],
      ['HFI-4', 'HFI-4', 1],
      ['HFI-10', 'HFI-10', 1],
    ]);
    expect(manifest).toMatchObject({ documents: 4, firmDrive: { count: 1 } });
  });
});

describe('the audit log', () => {
  beforeEach(() => {
    fakeInternals.reset();
    localStorage.setItem('qv.backend', 'live');
  });

  it('reads 6,000 events 200 a page, stops after the page that reaches 5,000 and says so', async () => {
    const total = 6_000;
    fakeInternals.handle('api_request', (args) => {
      const url = new URL((args as { path: string }).path, 'https://service.test');
      const start = Number(url.searchParams.get('cursor') ?? 0);
      const end = Math.min(start + Number(url.searchParams.get('limit')), total);
      const items = Array.from({ length: end - start }, (_, i) => ({
        id: `e${start + i}`, at: '2025-01-02T03:04:05.000Z', actorId: 'u1', actorLabel: 'Dana <dana@firm.example>',
        action: 'evidence.update', entityType: 'Evidence', entityId: 'ev1', channel: 'web', ip: null,
        previousValue: 3, newValue: { a: 1 },
      }));
      return { items, nextCursor: end < total ? String(end) : null, total };
    });
    const log = await readAudit('m 1', { from: '2025-01-01', to: '', user: 'none', action: 'evidence' });
    const paths = fakeInternals.argsOf('api_request').map((args) => (args as { path: string }).path);
    expect(paths).toHaveLength(AUDIT_CAP / 200);
    expect(paths[0]).toBe('/api/v1/matters/m%201/audit?limit=200&from=2025-01-01&user=none&action=evidence');
    expect(log).toMatchObject({ total: 6_000, capped: true });
    expect(log.events).toHaveLength(5_000);
    expect(log.events[0]).toMatchObject({ actorLabel: 'Dana', entityLabel: null, previousValue: { value: 3 } });
    expect(cappedLine(log.events.length, log.total)).toBe('Showing 5,000 of 6,000 events. Narrow the dates or filters to see the rest.');
  });

  it('shows a change over every key of both values', () => {
    expect(changeRows({ previousValue: { a: 'x', b: null }, newValue: { a: 'y', c: [1] } })).toEqual([
      { field: 'a', before: 'x', after: 'y' },
      { field: 'b', before: 'null', after: '—' },
      { field: 'c', before: '—', after: '[1]' },
    ]);
    expect(changeRows({ previousValue: null, newValue: null })).toEqual([]);
  });

  it('reads as the service gives it: the address dropped, a plain value wrapped', () => {
    const event = fromService({
      id: '1', at: '2025-01-01T00:00:00Z', actorId: null, actorLabel: 'Quorvane AI', action: 'ai.run', entityType: 'Agent run',
      entityId: null, channel: 'system', ip: null, previousValue: null, newValue: 'done',
    });
    expect(event.newValue).toEqual({ value: 'done' });
  });

  it('keeps 43 sample events, the newest two hours old, with filters for who and what', () => {
    const now = Date.parse('2025-06-10T12:00:00Z');
    const events = buildAuditEvents(now);
    expect(events).toHaveLength(43);
    expect(events[0]!.at).toBe('2025-06-10T10:00:00.000Z');
    expect(actorChoices(events).at(-1)).toEqual({ value: 'none', label: 'Quorvane AI' });
    expect(actionChoices(events)).toContain('evidence');
    expect(filterAuditEvents(events, { from: '', to: '', user: 'none', action: '' }).every((e) => e.actorId === null)).toBe(true);
    expect(filterAuditEvents(events, { from: '', to: '', user: '', action: 'production' }).length).toBeGreaterThan(0);
  });
});
