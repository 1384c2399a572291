// The Evidence panel without the service: the sample documents' exhibits (labelled by their
// place) and the evidence search, answered from the sample case's facts and documents.
import { conflict, notFoundError } from '../../../shared/sample/refusals';
import { defineSampleTable, sampleTable } from '../../../shared/sample/registry';
import { exhibitLabel, type ExhibitStyle } from '../../rules/evidence';
import { isSampleCase } from '../../../shared/sample/world';
import type { SampleDocument } from '../../documents/sample';
import '../../documents/sample';
import { matchFacts, sampleRow, sampleRows, snapshotOfRow, type SampleRelation } from './sampleFacts';
import type { EvidenceHit, EvidenceSearch, ExhibitList, PanelExhibit } from './types';

// The order lives with the sample document itself (making and removing an exhibit are the
// document's own calls); the label style and the descriptions are kept here beside it.
interface ExhibitExtras {
  style: ExhibitStyle;
  descriptions: Map<string, string | null>;
}

declare module '../../../shared/sample/registry' {
  interface SampleTables {
    composerExhibitExtras: Map<string, ExhibitExtras>;
  }
}

defineSampleTable('composerExhibitExtras', () => new Map());

function documentOf(matterId: string, documentId: string): SampleDocument {
  if (!isSampleCase(matterId)) throw notFoundError();
  const row = sampleTable('composerDocuments').find((candidate) => candidate.id === documentId);
  if (!row) throw notFoundError();
  return row;
}

function extrasOf(documentId: string): ExhibitExtras {
  const table = sampleTable('composerExhibitExtras');
  let entry = table.get(documentId);
  if (!entry) {
    entry = { style: 'number', descriptions: new Map() };
    table.set(documentId, entry);
  }
  return entry;
}

function listOf(matterId: string, row: SampleDocument): ExhibitList {
  const extras = extrasOf(row.id);
  // Labels follow the place and the style, whatever an earlier write left on the row.
  row.exhibits.forEach((exhibit, i) => {
    exhibit.label = exhibitLabel(i + 1, extras.style);
  });
  const items: PanelExhibit[] = row.exhibits.flatMap((exhibit) => {
    const evidence = sampleRow(matterId, exhibit.evidenceId);
    if (!evidence) return [];
    return [{ evidenceId: exhibit.evidenceId, label: exhibit.label, description: extras.descriptions.get(exhibit.evidenceId) ?? null, snapshot: snapshotOfRow(evidence) }];
  });
  return { style: extras.style, items };
}

export function sampleExhibits(matterId: string, documentId: string): ExhibitList {
  return listOf(matterId, documentOf(matterId, documentId));
}

export function sampleEditExhibits(matterId: string, documentId: string, body: { order?: string[]; style?: ExhibitStyle }): ExhibitList {
  const row = documentOf(matterId, documentId);
  if (body.order) {
    const order = body.order;
    const current = row.exhibits.map((exhibit) => exhibit.evidenceId);
    const same = order.length === current.length && new Set(order).size === order.length && order.every((id) => current.includes(id));
    if (!same) throw conflict('The exhibits changed. Try again.');
    row.exhibits.sort((a, b) => order.indexOf(a.evidenceId) - order.indexOf(b.evidenceId));
  }
  if (body.style) extrasOf(documentId).style = body.style;
  return listOf(matterId, row);
}

export function sampleDescribeExhibit(matterId: string, documentId: string, evidenceId: string, description: string | null): PanelExhibit {
  const row = documentOf(matterId, documentId);
  if (!row.exhibits.some((exhibit) => exhibit.evidenceId === evidenceId)) throw notFoundError();
  extrasOf(documentId).descriptions.set(evidenceId, description);
  return listOf(matterId, row).items.find((item) => item.evidenceId === evidenceId)!;
}

const REASON_KIND: Record<SampleRelation, EvidenceHit['reason']['kind']> = { supports: 'supports', contradicts: 'contradicts', context: 'context' };

function hitOf(matterId: string, evidenceId: string, reason: EvidenceHit['reason'], snippet: string): EvidenceHit | null {
  const row = sampleRow(matterId, evidenceId);
  if (!row) return null;
  return { id: row.id, code: row.code, title: row.title, type: row.evidenceType, custodian: row.custodian, snapshot: snapshotOfRow(row), snippet, reason };
}

const STOP = new Set(['the', 'and', 'that', 'with', 'from', 'this', 'were', 'was', 'for', 'its', 'their', 'which', 'under']);

function searchWords(text: string): string[] {
  return (text.toLowerCase().match(/[\p{L}\p{N}]+/gu) ?? []).filter((word) => word.length >= 4 && !STOP.has(word));
}

export function sampleEvidenceSearch(matterId: string, text: string, query: string | null): EvidenceSearch {
  const source = query ?? text;
  const matches = matchFacts(source);
  const related: EvidenceHit[] = [];
  const seen = new Set<string>();
  for (const { fact } of matches) {
    for (const [evidenceId, relation] of fact.links) {
      if (seen.has(evidenceId)) continue;
      const hit = hitOf(matterId, evidenceId, { kind: REASON_KIND[relation], factCode: fact.code, fact: fact.fact }, fact.fact);
      if (hit) {
        seen.add(evidenceId);
        related.push(hit);
      }
    }
  }
  const words = searchWords(source);
  const potential = words.length === 0 ? [] : sampleRows(matterId).flatMap((row) => {
    if (seen.has(row.id)) return [];
    const title = row.title.toLowerCase();
    const shared = words.filter((word) => title.includes(word));
    if (shared.length === 0) return [];
    const hit = hitOf(matterId, row.id, { kind: 'words', factCode: null, fact: null }, `Mentions ${shared.join(', ')}`);
    return hit ? [hit] : [];
  }).slice(0, 12);
  const terms = [...new Set([...matches.flatMap((m) => m.words), ...words])];
  return { related, potential, terms };
}
