// What changed in a cited document since the citation was made.
import type { EvidenceSnapshot } from '../content/document';
import type { EvidenceNow } from './caseData';

export type DriftLevel = 'high' | 'medium' | 'low';

export interface Drift {
  level: DriftLevel;
  message: string;
}

function lowerWords(value: string): string {
  return value.toLowerCase().replaceAll('_', ' ');
}

export function citationDrift(snapshot: EvidenceSnapshot | null | undefined, now: EvidenceNow | null | undefined): Drift[] {
  if (!now) return [];
  if (now.state === 'deleted') return [{ level: 'high', message: 'The cited document is no longer in the vault.' }];
  // A restricted record is not this user's to compare; the citation shows as restricted instead.
  if (now.state === 'restricted') return [];
  if (!snapshot) return [{ level: 'low', message: 'This citation has no record of what it pointed to.' }];
  const drift: Drift[] = [];
  // A field the present record leaves out is not known to have changed.
  const privilege = now.privilege;
  if (snapshot.privilege === 'NON_PRIVILEGED' && privilege && privilege !== 'NON_PRIVILEGED') {
    drift.push({ level: 'high', message: `Marked ${lowerWords(privilege)} since it was cited.` });
  }
  const code = now.code ?? null;
  if (code && code !== snapshot.code) drift.push({ level: 'medium', message: `Its code is now ${code}.` });
  const begin = now.batesBegin || null;
  const end = now.batesEnd || null;
  const batesKnown = now.batesBegin !== undefined || now.batesEnd !== undefined;
  if (batesKnown && (begin !== (snapshot.batesBegin || null) || end !== (snapshot.batesEnd || null))) {
    const level: DriftLevel = snapshot.batesBegin ? 'medium' : 'low';
    const message = begin
      ? `Bates-stamped ${begin}${end && end !== begin ? `–${end}` : ''} since it was cited.`
      : 'Its Bates number has been removed.';
    drift.push({ level, message });
  }
  if (now.confidentiality === 'AEO' && snapshot.confidentiality !== 'AEO') {
    drift.push({ level: 'medium', message: "Designated Attorneys' Eyes Only since it was cited." });
  }
  return drift;
}
