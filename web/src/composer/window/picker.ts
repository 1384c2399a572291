// The citation and exhibit picker's rules: which rows the filter keeps, which page and pin cite
// a citation takes, and the citation it inserts.
import type { EvidenceRow } from '../../service/contract';
import { newBlockId } from '../content/blockId';
import type { EvidenceCiteAttrs, EvidenceSnapshot } from '../content/document';
import type { EvidenceNow } from '../rules/caseData';

export const PICKER_ROWS = 200;

export type PickerRow = Pick<EvidenceRow, 'id' | 'code' | 'title' | 'custodian' | 'batesBegin' | 'batesEnd' | 'privilege' | 'confidentiality' | 'dateCreated'>;

/** The rows whose code, title, custodian or first Bates number hold the filter, at most 200. */
export function pickerRows<Row extends PickerRow>(rows: readonly Row[], filter: string): Row[] {
  const needle = filter.trim().toLowerCase();
  const kept = needle === ''
    ? rows
    : rows.filter((row) =>
        [row.code, row.title, row.custodian, row.batesBegin].some((field) => (field ?? '').toLowerCase().includes(needle)),
      );
  return kept.slice(0, PICKER_ROWS);
}

/** A page is kept only when it is a finite number above 0, as a whole number. */
export function pickerPage(text: string): number | null {
  if (text.trim() === '') return null;
  const value = Number(text);
  if (!Number.isFinite(value) || value <= 0) return null;
  const page = Math.trunc(value);
  return page > 0 ? page : null;
}

export function pickerPin(text: string): string | null {
  return text.trim() === '' ? null : text.trim();
}

export function snapshotOf(row: PickerRow): EvidenceSnapshot {
  return {
    code: row.code,
    title: row.title,
    batesBegin: row.batesBegin,
    batesEnd: row.batesEnd,
    privilege: row.privilege,
    confidentiality: row.confidentiality,
    date: row.dateCreated ? row.dateCreated.slice(0, 10) : null,
  };
}

export function presentRecord(row: PickerRow): EvidenceNow {
  return {
    state: 'present',
    code: row.code,
    title: row.title,
    batesBegin: row.batesBegin,
    batesEnd: row.batesEnd,
    privilege: row.privilege,
    confidentiality: row.confidentiality,
  };
}

export function citationAttrs(row: PickerRow, page: string, pin: string): EvidenceCiteAttrs {
  return {
    id: newBlockId(),
    evidenceId: row.id,
    page: pickerPage(page),
    pinCite: pickerPin(pin),
    quote: null,
    snapshot: snapshotOf(row),
    origin: 'HUMAN',
  };
}
