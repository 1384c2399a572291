import { describe, expect, it } from 'vitest';
import type { z } from 'zod';
import {
  AnnotationBody,
  AssistantQuestionBody,
  CaseCreateBody,
  DayApprovalBody,
  DamageEditBody,
  DeadlinePageQuery,
  DeadlineQuery,
  DriveSave,
  EvidenceEditBody,
  EvidenceListQuery,
  FactListQuery,
  FingerprintMismatchBody,
  FlagBody,
  GapCreateBody,
  InviteBody,
  PersonEditBody,
  PropositionBody,
  PropositionEditBody,
  RegisterBody,
  RestoreBody,
  RevokeBody,
  SaveBody,
  SearchQuery,
  StampBody,
  SuggestionIntakeBody,
  TimeEntryCreateBody,
  TimeEntryEditBody,
  TransactionEditBody,
  UploadStartBody,
  WithholdBody,
} from './index';

const ACCEPTED = 'accepted';
const REFUSED = 'refused'; // refused with the service's own wording, which the contract leaves open

const LOWER = 'ab'.repeat(32);
const UPPER = 'AB'.repeat(32);
const TOKEN = 't'.repeat(16);
const upload = { filename: 'lease.pdf', size: 1024, sha256: LOWER };
const register = { filename: 'a.pdf', size: 0, sha256: UPPER, relativePath: 'Leases/a.pdf' };
const entry = { day: '2024-03-01', minutes: 30, narrative: 'Reviewed the lease.' };
const driveSave = { baseVersionId: '12', location: 'FIRM_DRIVE', contentSha256: LOWER, words: 10 };
const localText = { evidenceId: 'ev1', sha256: UPPER, text: 'Page one.' };
const citation = { kind: 'EVIDENCE', id: 'ev1', label: 'PX-001' };
const factCandidate = { kind: 'FACT_CANDIDATE', externalRef: 'r1', title: 'A fact', payload: {} };
const invite = { name: 'Ann', role: 'ATTORNEY' };
const pleading = {
  from: 'pleading',
  name: 'Doe v. Roe',
  plaintiffs: 'Doe',
  defendants: 'Roe',
  side: 'PLAINTIFF',
};

// [what, schema, input, ACCEPTED | REFUSED | the message the service gives]
const cases: [string, z.ZodType, unknown, string][] = [
  ['upload of 1 byte', UploadStartBody, { ...upload, size: 1 }, ACCEPTED],
  ['upload of 100 MiB', UploadStartBody, { ...upload, size: 104_857_600 }, ACCEPTED],
  ['upload of 0 bytes', UploadStartBody, { ...upload, size: 0 }, REFUSED],
  ['upload of 100 MiB and a byte', UploadStartBody, { ...upload, size: 104_857_601 }, REFUSED],
  [
    'upload digest in upper case',
    UploadStartBody,
    { ...upload, sha256: UPPER },
    'sha256 must be 64 lowercase hex characters',
  ],
  ['registration of 0 bytes, upper-case digest', RegisterBody, register, ACCEPTED],
  [
    'registration digest one digit short',
    RegisterBody,
    { ...register, sha256: UPPER.slice(1) },
    'sha256 must be 64 hex characters',
  ],
  ['registration with an unknown key', RegisterBody, { ...register, folder: 'x' }, REFUSED],
  ['fingerprint in upper case', FingerprintMismatchBody, { found: UPPER }, ACCEPTED],
  [
    'fingerprint not hex',
    FingerprintMismatchBody,
    { found: 'g'.repeat(64) },
    'found must be 64 hex characters',
  ],

  ['fact list of 500', FactListQuery, { limit: '500' }, ACCEPTED],
  ['fact list of 501', FactListQuery, { limit: '501' }, REFUSED],
  ['fact list limit not a number', FactListQuery, { limit: 'all' }, REFUSED],
  ['evidence list of 200', EvidenceListQuery, { limit: '200' }, ACCEPTED],
  ['evidence list of 201', EvidenceListQuery, { limit: '201' }, REFUSED],
  ['evidence list of 0', EvidenceListQuery, { limit: '0' }, REFUSED],
  ['deadline page of 501', DeadlinePageQuery, { limit: '501' }, REFUSED],

  ['evidence edit', EvidenceEditBody, { title: 'Lease', dateCreated: null }, ACCEPTED],
  ['evidence edit with an unknown key', EvidenceEditBody, { colour: 'red' }, REFUSED],
  ['evidence title of blanks', EvidenceEditBody, { title: '   ' }, REFUSED],
  ['evidence day not a day', EvidenceEditBody, { dateCreated: '1/3/2024' }, 'a day is YYYY-MM-DD'],
  ['flag with an unknown key', FlagBody, { significance: 'CRITICAL', colour: 'red' }, ACCEPTED],
  ['annotation with an unknown key', AnnotationBody, { text: 'See p. 4', colour: 'red' }, ACCEPTED],
  ['annotation on page 0', AnnotationBody, { text: 'See p. 4', page: 0 }, REFUSED],

  ['revoke by token', RevokeBody, { token: TOKEN }, ACCEPTED],
  ['revoke by refresh token', RevokeBody, { refreshToken: TOKEN }, ACCEPTED],
  ['revoke with no token', RevokeBody, {}, 'Send the token to revoke.'],
  ['revoke with a short token', RevokeBody, { token: 'short' }, REFUSED],

  ['amount of 8 places', TransactionEditBody, { amount: '-0.12345678' }, ACCEPTED],
  [
    'amount of 9 places',
    TransactionEditBody,
    { amount: '0.123456789' },
    'An exact number with up to 8 decimal places.',
  ],
  [
    'amount of 19 digits',
    TransactionEditBody,
    { convertedAmount: '1234567890123456789' },
    'An exact number with up to 8 decimal places.',
  ],
  ['damages of 2 places', DamageEditBody, { amountClaimed: '1250.50' }, ACCEPTED],
  [
    'damages of 3 places',
    DamageEditBody,
    { amountMin: '1250.505' },
    'An exact number with up to 2 decimal places.',
  ],
  ['damages as a number', DamageEditBody, { amountMax: 1250.5 }, REFUSED],

  ['time entry of 960 minutes', TimeEntryCreateBody, { ...entry, minutes: 960 }, ACCEPTED],
  ['time entry of 0 minutes', TimeEntryCreateBody, { ...entry, minutes: 0 }, REFUSED],
  ['time entry of 961 minutes', TimeEntryCreateBody, { ...entry, minutes: 961 }, REFUSED],
  ['narrative of 600', TimeEntryCreateBody, { ...entry, narrative: 'n'.repeat(600) }, ACCEPTED],
  ['narrative of 601', TimeEntryCreateBody, { ...entry, narrative: 'n'.repeat(601) }, REFUSED],
  ['time entry day', TimeEntryEditBody, { day: '2024-3-1' }, 'a day is YYYY-MM-DD'],
  ['day approval of 500', DayApprovalBody, { entryIds: Array(500).fill('te1') }, ACCEPTED],
  ['day approval of 501', DayApprovalBody, { entryIds: Array(501).fill('te1') }, REFUSED],
  ['day approval of none', DayApprovalBody, { entryIds: [] }, REFUSED],

  ['stamp 12 wide', StampBody, { start: 1, width: 12 }, ACCEPTED],
  ['stamp 13 wide', StampBody, { start: 1, width: 13 }, REFUSED],
  ['withholding with a reason', WithholdBody, { withheld: true, logReason: 'Advice.' }, ACCEPTED],
  ['withholding without a reason', WithholdBody, { withheld: true }, REFUSED],
  ['withholding a blank reason', WithholdBody, { withheld: true, logReason: ' ' }, REFUSED],
  ['releasing', WithholdBody, { withheld: false }, ACCEPTED],
  ['releasing with a reason', WithholdBody, { withheld: false, logReason: 'Advice.' }, REFUSED],

  ['proposition of 10', PropositionBody, { text: '  1234567890  ' }, ACCEPTED],
  ['proposition of 9 after trimming', PropositionBody, { text: '  123456789  ' }, REFUSED],
  ['proposition edit of nothing', PropositionEditBody, {}, ACCEPTED],
  ['proposition edit with an unknown key', PropositionEditBody, { place: 'x' }, REFUSED],
  ['search page 50', SearchQuery, { q: 'lease', page: '50' }, ACCEPTED],
  ['search page 51', SearchQuery, { q: 'lease', page: '51' }, REFUSED],
  ['search from 1699', SearchQuery, { q: 'lease', from: '1699' }, REFUSED],
  ['search of blanks', SearchQuery, { q: '  ' }, REFUSED],

  ['save of the content', SaveBody, { baseVersionId: 3, content: { type: 'doc' } }, ACCEPTED],
  ['save of a drive draft', SaveBody, driveSave, ACCEPTED],
  ['save of both content and hash', SaveBody, { ...driveSave, content: {} }, REFUSED],
  ['save on version 0', SaveBody, { ...driveSave, baseVersionId: 0 }, ACCEPTED],
  ['save on version 123456789', SaveBody, { ...driveSave, baseVersionId: '123456789' }, ACCEPTED],
  ['save on version 1234567890', SaveBody, { ...driveSave, baseVersionId: '1234567890' }, REFUSED],
  ['save on version -1', SaveBody, { ...driveSave, baseVersionId: -1 }, REFUSED],
  [
    'drive save with a short hash',
    DriveSave,
    { ...driveSave, contentSha256: 'abc' },
    'contentSha256 must be 64 hex characters',
  ],
  ['restore from the service', RestoreBody, {}, ACCEPTED],
  ['restore to the drive', RestoreBody, { location: 'FIRM_DRIVE', contentSha256: UPPER }, ACCEPTED],
  ['restore of a hash alone', RestoreBody, { contentSha256: LOWER }, REFUSED],

  ['question of 3', AssistantQuestionBody, { question: 'Why' }, ACCEPTED],
  ['question of 2', AssistantQuestionBody, { question: 'Hi' }, REFUSED],
  [
    'question with 10 local texts',
    AssistantQuestionBody,
    { question: 'Why?', localContext: Array(10).fill(localText) },
    ACCEPTED,
  ],
  [
    'question with 11 local texts',
    AssistantQuestionBody,
    { question: 'Why?', localContext: Array(11).fill(localText) },
    REFUSED,
  ],
  [
    'local text with an unknown key',
    AssistantQuestionBody,
    { question: 'Why?', localContext: [{ ...localText, page: 1 }] },
    REFUSED,
  ],
  [
    'fact candidate',
    SuggestionIntakeBody,
    { ...factCandidate, citations: [citation] },
    ACCEPTED,
  ],
  [
    'suggestion citing nothing',
    SuggestionIntakeBody,
    { ...factCandidate, citations: [] },
    REFUSED,
  ],

  ['deadlines of known words', DeadlineQuery, { include: ' done , ,discovery ' }, ACCEPTED],
  [
    'deadlines with an unknown word',
    DeadlineQuery,
    { include: 'done,soon' },
    'include takes done, unconfirmed, discovery; not soon.',
  ],
  [
    'deadlines with two unknown words',
    DeadlinePageQuery,
    { include: 'later, done, soon' },
    'include takes done, unconfirmed, discovery; not later, soon.',
  ],

  ['case from a pleading', CaseCreateBody, pleading, ACCEPTED],
  ['case with an unknown key', CaseCreateBody, { ...pleading, client: 'Doe' }, REFUSED],
  ['case from nowhere', CaseCreateBody, { ...pleading, from: 'email' }, REFUSED],
  ['gap with an unknown key', GapCreateBody, { title: 'T', description: 'D', tag: 1 }, REFUSED],
  ['21 aliases', PersonEditBody, { aliases: Array(21).fill('J.') }, REFUSED],
  ['invite to an e-mail', InviteBody, { ...invite, email: ' Ann@Firm.COM ' }, ACCEPTED],
  ['invite to no e-mail', InviteBody, { ...invite, email: 'Ann at Firm' }, REFUSED],
];

describe('bodies and queries', () => {
  it.each(cases)('%s', (_what, schema, input, expected) => {
    const result = schema.safeParse(input);
    if (expected === ACCEPTED) {
      expect(result.error?.issues).toBeUndefined();
      return;
    }
    expect(result.success).toBe(false);
    if (expected !== REFUSED) {
      expect(result.error?.issues.map((issue) => issue.message)).toContain(expected);
    }
  });
});

// What the page may leave out, and what the service takes in its place.
const defaults: [string, z.ZodType, unknown, Record<string, unknown>][] = [
  ['evidence list', EvidenceListQuery, {}, { limit: 100, sort: 'code', order: 'asc' }],
  ['fact list', FactListQuery, {}, { limit: 200 }],
  ['fact list limit as text', FactListQuery, { limit: '50' }, { limit: 50 }],
  [
    'search',
    SearchQuery,
    { q: ' lease ' },
    { q: 'lease', mode: 'keywords', type: 'cases', court: 'all', page: 1 },
  ],
  ['stamp', StampBody, { start: 7 }, { prefix: '', width: 6, start: 7 }],
  ['upload', UploadStartBody, upload, { mimeType: 'application/octet-stream' }],
  ['gap', GapCreateBody, { title: 'T', description: 'D' }, { kind: 'OTHER', severity: 'MEDIUM' }],
  ['time entry', TimeEntryCreateBody, entry, { billable: true, source: 'MANUAL' }],
  [
    'invite',
    InviteBody,
    { ...invite, name: ' Ann ', email: ' Ann@Firm.COM ' },
    { name: 'Ann', email: 'ann@firm.com' },
  ],
  ['case from a pleading', CaseCreateBody, pleading, { court: '', judge: '', juryDemand: false }],
];

describe('defaults', () => {
  it.each(defaults)('%s', (_what, schema, input, expected) => {
    expect(schema.parse(input)).toMatchObject(expected);
  });

  it('leaves an absent include absent, so the service applies its own', () => {
    expect(DeadlineQuery.parse({})).toEqual({});
  });
});
