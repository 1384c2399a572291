// The names files are saved under.

export type ReportFormat = 'docx' | 'xlsx' | 'csv';

/** "Harlow Foods v. Brightline" → "harlow-foods-v.-brightline-chronology.csv". */
export function reportFileName(caseName: string, slug: string, format: ReportFormat): string {
  const base = caseName
    .replace(/[^\p{L}\p{N}_ .-]/gu, '')
    .trim()
    .replace(/ /g, '-')
    .toLowerCase();
  return `${base}-${slug}.${format}`;
}

/** "A/B: Acme v. Beta", part 1 of 2 → "A_B_ Acme v. Beta - part 1 of 2.zip". */
export function partFileName(caseName: string, part: number, parts: number): string {
  const base = caseName.replace(/[^\p{L}\p{N}_ .-]/gu, '_').slice(0, 80);
  return `${base} - part ${part} of ${parts}.zip`;
}

export function auditFileName(matterId: string): string {
  return `${matterId}-audit-log.csv`;
}
