// The caption's field values, its court heading and its party lines.
import type { CourtFormat } from '../formats/courtFormat';
import { fieldValue, splitLines, type CaseData, type FieldValue } from './caseData';
import { signatureFields } from './signature';

export const CAPTION_FIELDS = [
  'court', 'division', 'caseNumber', 'judge', 'magistrate', 'plaintiffs', 'defendants', 'title',
  'filer', 'juryDemand',
] as const;
export type CaptionField = (typeof CAPTION_FIELDS)[number];
export type CaptionFields = Record<CaptionField, FieldValue>;

/** The attorney block some courts want above the caption, from what the case records. */
function filerBlock(caseData: CaseData): string {
  const signer = signatureFields(caseData, null, {});
  const lines = [
    signer.name.value,
    signer.barNumber.value ? `Bar No. ${signer.barNumber.value}` : '',
    signer.firm.value,
    ...splitLines(signer.address.value),
    signer.phone.value ? `Telephone: ${signer.phone.value}` : '',
    signer.email.value ? `Email: ${signer.email.value}` : '',
    signer.representing.value ? `Attorneys for ${signer.representing.value}` : '',
  ];
  return lines.filter((line) => line.trim() !== '').join('\n');
}

export function captionFields(
  caseData: CaseData,
  overrides: Readonly<Record<string, unknown>> | null | undefined,
  title: string,
): CaptionFields {
  const values: Record<CaptionField, string | null> = {
    court: caseData.court,
    division: caseData.division,
    caseNumber: caseData.caseNumber,
    judge: caseData.judge,
    magistrate: caseData.magistrate,
    plaintiffs: caseData.plaintiffs.join('\n'),
    defendants: caseData.defendants.join('\n'),
    title,
    filer: filerBlock(caseData),
    juryDemand: caseData.juryDemand ? 'yes' : 'no',
  };
  return Object.fromEntries(
    CAPTION_FIELDS.map((name) => [name, fieldValue(overrides, name, values[name])]),
  ) as CaptionFields;
}

/** The lines that name the court at the head of the caption. */
export function courtHeadingLines(
  format: Pick<CourtFormat, 'courtHeading'>,
  court: Pick<FieldValue, 'value' | 'overridden'>,
): string[] {
  if (format.courtHeading && format.courtHeading.length > 0 && !court.overridden) return [...format.courtHeading];
  const name = court.value.trim().toUpperCase();
  if (name === '') return ['[COURT]'];
  const heading = name.startsWith('IN THE ') ? name : `IN THE ${name}`;
  const split = heading.indexOf(' FOR THE ');
  if (split <= 0) return [heading];
  return [heading.slice(0, split), heading.slice(split + 1)];
}

export type PartySide = 'plaintiffs' | 'defendants';

/** "Plaintiff," or "Plaintiffs,"; "Defendant." or "Defendants.". */
export function partyRoleLine(side: PartySide, count: number): string {
  const many = count > 1;
  return side === 'plaintiffs' ? (many ? 'Plaintiffs,' : 'Plaintiff,') : many ? 'Defendants.' : 'Defendant.';
}

/** The parties as the caption sets them: plaintiffs, "v.", defendants, each with its role line. */
export function partyLines(fields: Pick<CaptionFields, 'plaintiffs' | 'defendants'>): string[] {
  const plaintiffs = splitLines(fields.plaintiffs.value);
  const defendants = splitLines(fields.defendants.value);
  const names = (list: string[], blank: string) => (list.length > 0 ? list : [blank]).map((name) => `${name},`);
  return [
    ...names(plaintiffs, '[PLAINTIFF]'),
    partyRoleLine('plaintiffs', plaintiffs.length),
    'v.',
    ...names(defendants, '[DEFENDANT]'),
    partyRoleLine('defendants', defendants.length),
  ];
}

export function caseNumberLine(format: Pick<CourtFormat, 'caseNumberLabel'>, caseNumber: Pick<FieldValue, 'value'>): string {
  return `${format.caseNumberLabel} ${caseNumber.value.trim() || '[number]'}`;
}
