// The signature block's field values: the signing attorney's, the firm's and the party's.
import { fieldValue, type CaseAttorney, type CaseData, type FieldValue } from './caseData';

export const SIGNATURE_FIELDS = ['name', 'barNumber', 'firm', 'address', 'phone', 'email', 'representing'] as const;
export type SignatureField = (typeof SIGNATURE_FIELDS)[number];

export type SignatureFields = Record<SignatureField, FieldValue> & { signer: CaseAttorney | null };

/** The signer is the attorney chosen, else the case's default signer, else its first attorney. */
export function signatureFields(
  caseData: CaseData,
  signerId: string | null | undefined,
  overrides: Readonly<Record<string, unknown>> | null | undefined,
): SignatureFields {
  const byId = (id: string | null | undefined) => (id ? caseData.attorneys.find((attorney) => attorney.id === id) : undefined);
  const signer = byId(signerId) ?? byId(caseData.defaultSignerId) ?? caseData.attorneys[0] ?? null;
  const values: Record<SignatureField, string | null> = {
    name: signer?.name ?? null,
    barNumber: signer?.barNumber ?? null,
    firm: caseData.firm.name,
    address: caseData.firm.address.join('\n'),
    phone: signer?.phone || caseData.firm.phone,
    email: signer?.email ?? null,
    representing: caseData.representing,
  };
  const fields = Object.fromEntries(
    SIGNATURE_FIELDS.map((name) => [name, fieldValue(overrides, name, values[name])]),
  ) as Record<SignatureField, FieldValue>;
  return { ...fields, signer };
}
