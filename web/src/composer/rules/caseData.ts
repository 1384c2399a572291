// What the rules read of the case and of the cited records' present state.

export interface CaseAttorney {
  id: string;
  name: string;
  email: string | null;
  barNumber: string | null;
  phone: string | null;
}

/** The caption and signature data of a document. */
export interface CaseData {
  court: string | null;
  division: string | null;
  caseNumber: string | null;
  judge: string | null;
  magistrate: string | null;
  juryDemand: boolean;
  plaintiffs: string[];
  defendants: string[];
  /** The party the firm files for, as the signature block names it. */
  representing: string | null;
  firm: { name: string | null; address: string[]; phone: string | null };
  attorneys: CaseAttorney[];
  defaultSignerId: string | null;
}

/** A cited document's record as it stands now. */
export interface EvidenceNow {
  state: 'present' | 'deleted' | 'restricted';
  code?: string | null;
  title?: string | null;
  batesBegin?: string | null;
  batesEnd?: string | null;
  privilege?: string | null;
  confidentiality?: string | null;
}

/** One value of the caption or signature block: the document's own, or the case's. */
export interface FieldValue {
  value: string;
  overridden: boolean;
  /** The value is blank. */
  missing: boolean;
}

/** A field's value: the document's override when it stores one, else the case's value. */
export function fieldValue(overrides: Readonly<Record<string, unknown>> | null | undefined, name: string, caseValue: string | null | undefined): FieldValue {
  const override = overrides?.[name];
  const overridden = typeof override === 'string';
  const value = overridden ? override : (caseValue ?? '');
  return { value, overridden, missing: value.trim() === '' };
}

/** A multi-line value cut into its lines, each trimmed, empty ones dropped. */
export function splitLines(text: string | null | undefined): string[] {
  return (text ?? '').split(/\r\n|\r|\n/).map((line) => line.trim()).filter((line) => line !== '');
}
