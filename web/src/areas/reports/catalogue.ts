// The service's reports: who may run each, whether it is work product, and whether it exists
// only for litigation cases. Without the service only the reports the page can build are offered.
import type { Can, Capability } from '../../shared/viewContext/capabilities';

export interface ReportEntry {
  slug: string;
  title: string;
  capability: Capability;
  workProduct: boolean;
  litigationOnly: boolean;
}

function entry(slug: string, title: string, capability: Capability, workProduct: boolean, litigationOnly: boolean): ReportEntry {
  return Object.freeze({ slug, title, capability, workProduct, litigationOnly });
}

export const REPORTS: readonly ReportEntry[] = Object.freeze([
  entry('disclosure-people', 'Initial disclosure — people', 'disclosure.export', false, true),
  entry('disclosure-documents', 'Initial disclosure — case-in-chief documents', 'disclosure.export', false, true),
  entry('damages-computation', 'Damages computation', 'disclosure.export', false, true),
  entry('documents-referred-to', 'Documents referred to in the pleadings', 'fact.edit', false, true),
  entry('witness-directory', 'Witness directory', 'fact.edit', true, true),
  entry('expected-testimony', 'Expected testimony report', 'fact.edit', true, true),
  entry('count-evidence', 'Count-by-count evidence report', 'fact.edit', true, true),
  entry('pleading-to-proof', 'Pleading-to-proof matrix', 'fact.edit', true, true),
  entry('missing-evidence', 'Missing evidence report', 'fact.edit', true, false),
  entry('transactions', 'Transaction report', 'transaction.edit', true, true),
  entry('blockchain-transactions', 'Blockchain transaction report', 'transaction.edit', true, true),
  entry('publication-matrix', 'Defamation publication matrix', 'fact.edit', true, true),
  entry('chronology', 'Master chronology', 'fact.edit', true, false),
  entry('collection-status', 'Discovery collection status', 'fact.edit', true, false),
  entry('privilege-log', 'Privilege log', 'evidence.edit', true, false),
  entry('production-log', 'Production log', 'evidence.edit', false, true),
]);

/** The reports the page builds without the service; the others are "Live only". */
export const LIVE_ONLY: ReadonlySet<string> = new Set(['documents-referred-to', 'blockchain-transactions', 'publication-matrix']);

export function findReport(slug: string): ReportEntry | undefined {
  return REPORTS.find((report) => report.slug === slug);
}

/** The reports this user may run on this case, in catalogue order. */
export function offeredReports(can: Can, litigation: boolean): ReportEntry[] {
  return REPORTS.filter((report) => can(report.capability) && (litigation || !report.litigationOnly));
}

export interface ReportGroup {
  label: 'Producible' | 'Work product';
  reports: ReportEntry[];
}

/** "Producible" first, then "Work product"; a group with nothing in it is left out. */
export function groupReports(reports: readonly ReportEntry[]): ReportGroup[] {
  const groups: ReportGroup[] = [
    { label: 'Producible', reports: reports.filter((report) => !report.workProduct) },
    { label: 'Work product', reports: reports.filter((report) => report.workProduct) },
  ];
  return groups.filter((group) => group.reports.length > 0);
}
