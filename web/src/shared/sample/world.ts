// Who and what the sample world holds: the signed-in user, the firm, and the four built-in
// cases. Only the first case, the sample case, carries data; the others answer empty lists.
import type { FirmChoice, Me, MatterSummary } from '../../service/contract';

export const SAMPLE_MATTER_ID = 'sample-harlow-v-brightline';

/** The code prefix of the client's own documents in the sample case. */
export const CLIENT_PREFIX = 'HFI';

export const sampleMe: Me = {
  id: 'u-sample-dana',
  email: 'dana.whitlock@whitlock-reyes.example',
  name: 'Dana Whitlock',
  mfaEnabled: true,
  device: { id: 'dev-this-mac', deviceName: 'This Mac', platform: 'mac' },
};

const firm = { id: 'firm-whitlock-reyes', name: 'Whitlock & Reyes LLP' };

export const sampleFirm: FirmChoice = {
  ...firm,
  role: 'OWNER',
  canOpenCases: true,
  empty: false,
  practiceAreas: ['LITIGATION', 'COMMERCIAL_CONTRACTS'],
  litigation: true,
};

export const sampleFirmRef = (): MatterSummary['firm'] => ({ ...firm });

export const builtInMatters: readonly MatterSummary[] = [
  {
    id: SAMPLE_MATTER_ID,
    name: 'Harlow Foods v. Brightline Logistics',
    caption: 'HARLOW FOODS, INC. v. BRIGHTLINE LOGISTICS, LLC',
    court: 'Superior Court of Example County',
    caseNumber: '2024-CV-03117',
    practiceArea: 'LITIGATION',
    role: 'LEAD_ATTORNEY',
    closedAt: null,
    firm: sampleFirmRef(),
  },
  {
    id: 'sample-okafor-v-meridian',
    name: 'Okafor v. Meridian Health Partners',
    caption: 'ADAEZE OKAFOR v. MERIDIAN HEALTH PARTNERS, P.C.',
    court: 'Superior Court of Example County',
    caseNumber: '2024-CV-04410',
    practiceArea: 'LITIGATION',
    role: 'ATTORNEY',
    closedAt: null,
    firm: sampleFirmRef(),
  },
  {
    id: 'sample-calloway-street-fire',
    name: 'In re Calloway Street Fire',
    caption: 'IN RE CALLOWAY STREET WAREHOUSE FIRE LITIGATION',
    court: null,
    caseNumber: null,
    practiceArea: 'LITIGATION',
    role: 'ATTORNEY',
    closedAt: null,
    firm: sampleFirmRef(),
  },
  {
    id: 'sample-veldt-supply-review',
    name: 'Veldt Supply Agreement Review',
    caption: 'Veldt Supply Agreement Review',
    court: null,
    caseNumber: null,
    practiceArea: 'COMMERCIAL_CONTRACTS',
    role: 'LEAD_ATTORNEY',
    closedAt: '2023-11-30T17:00:00.000Z',
    firm: sampleFirmRef(),
  },
];

/** Every other case answers with empty lists and not-found items. */
export function isSampleCase(matterId: string): boolean {
  return matterId === SAMPLE_MATTER_ID;
}

/** For an area's sample read: the sample case's answer, else the empty one. */
export function forSampleCase<T>(matterId: string, answer: () => T, otherwise: T): T {
  return isSampleCase(matterId) ? answer() : otherwise;
}

export const FULL_CAPABILITIES: readonly string[] = [
  'matter.read', 'matter.manage', 'workproduct.read', 'evidence.upload', 'evidence.download',
  'evidence.edit', 'evidence.flag', 'evidence.delete', 'privilege.determine', 'fact.edit',
  'count.edit', 'element.edit', 'gap.edit', 'person.edit', 'witness.designate',
  'trial-witness.designate', 'testimony.approve', 'timeline.edit', 'transaction.edit',
  'damages.edit', 'damages.approve', 'production.approve', 'disclosure.export', 'flag.resolve',
  'suggestion.review', 'firm.manage', 'user.manage', 'ai.query', 'assistant.panel',
  'authority.read', 'affidavit.review', 'time.record', 'time.manage', 'task.edit',
  'deadline.edit', 'composer.read', 'composer.edit', 'composer.export', 'composer.approve',
  'composer.review', 'composer.comment', 'audit.read',
];

export const CLOSED_CAPABILITIES: readonly string[] = [
  'matter.read', 'evidence.download', 'workproduct.read', 'authority.read',
];

let counter = 0;

/** An id no other made in this page has: a prefix, the time and a counter. */
export function sampleId(prefix: string): string {
  counter += 1;
  return `${prefix}-${Date.now().toString(36)}-${counter}`;
}
