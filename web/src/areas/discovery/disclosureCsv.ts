// A disclosure as the CSV file counsel sends on: its title and service, then the four sections
// of the rule (people, documents, damages, insurance), each under its own header row.
import { toCsv, type CsvCell } from '../../shared/csv';
import { formatDate, formatMoney } from '../../shared/format/format';
import { INSURANCE_STATUSES, type DisclosureDetailView } from './records';
import { fileNameFrom } from './text';

export function disclosureRows(detail: DisclosureDetailView): CsvCell[][] {
  const served = detail.servedAt && !detail.draft ? `${detail.rule} · served ${formatDate(detail.servedAt)}` : `${detail.rule} · draft`;
  return [
    [detail.title],
    [served],
    [],
    ['A. Individuals likely to have discoverable information'],
    ['Name', 'Role', 'Contact', 'Subjects of information'],
    ...detail.peopleList.map((row) => [row.name, row.role, row.contact, row.subjects]),
    [],
    ['B. Documents'],
    ['Description', 'Category', 'Custodian', 'Range', 'Evidence'],
    ...detail.documentList.map((row) => [row.description, row.category, row.custodian, row.range, row.evidence.join(' ')]),
    [],
    ['C. Damages computation'],
    ['Category', 'Amount', 'Computation', 'Evidence'],
    ...detail.damages.map((row) => [row.category, row.amount === null ? '' : formatMoney(row.amount, 'USD'), row.computation, row.evidence]),
    [],
    ['D. Insurance agreements'],
    ['Agreement', 'Party', 'Status'],
    ...detail.insuranceList.map((row) => [row.description, row.party, INSURANCE_STATUSES[row.status].label]),
  ];
}

/** Rows joined by a line feed, with one after the last row. */
export function disclosureCsv(detail: DisclosureDetailView): string {
  return toCsv(disclosureRows(detail), { lineEnd: '\n', endWithLineEnd: true });
}

export function disclosureFileName(detail: Pick<DisclosureDetailView, 'title'>): string {
  return `${fileNameFrom(detail.title) || 'Disclosures'}.csv`;
}
