// Firm administration and account settings.
import { z } from 'zod';
import { lazily } from './lazily';
import { Confidentiality, MatterRole, Seat, UserRole } from './enums';
import { listOf, text, Time, trimmed } from './notation';

/** Where new files go: the firm's drive, the service, or the user's choice each time. */
const LocationChoice = lazily(() => z.enum(['FIRM_DRIVE', 'QUORVANE', 'ASK']));
const FingerprintCheck = lazily(() => z.enum(['OPEN', 'DAILY']));

export const FilesSettings = lazily(() => z.object({
  allowFirmDrive: z.boolean(),
  defaultFileLocation: LocationChoice,
  composerDraftLocation: LocationChoice,
  aiOnLocalFiles: z.boolean(),
  fingerprintCheck: FingerprintCheck,
  shareLabel: z.string().nullable(),
}));
export type FilesSettings = z.infer<typeof FilesSettings>;

export const FilesSettingsEditBody = lazily(() => z.strictObject({
  allowFirmDrive: z.boolean().optional(),
  defaultFileLocation: LocationChoice.optional(),
  composerDraftLocation: LocationChoice.optional(),
  aiOnLocalFiles: z.boolean().optional(),
  fingerprintCheck: FingerprintCheck.optional(),
  shareLabel: text(0, 120).nullable().optional(),
}));
export type FilesSettingsEditBody = z.input<typeof FilesSettingsEditBody>;

export const Firm = lazily(() => z.object({
  id: z.string(),
  name: z.string(),
  address: z.string().nullable(),
  phone: z.string().nullable(),
  mfaRequired: z.enum(['OFF', 'COUNSEL', 'TEAM']),
  createdAt: Time,
}));
export type Firm = z.infer<typeof Firm>;

export const FirmEditBody = lazily(() => z.strictObject({
  name: trimmed(1, 200).optional(),
  address: text(0, 400).nullable().optional(),
  phone: text(0, 40).nullable().optional(),
  ifUpdatedAt: z.string().optional(),
}));
export type FirmEditBody = z.input<typeof FirmEditBody>;

export const FirmPerson = lazily(() => z.object({
  id: z.string(),
  name: z.string(),
  email: z.string(),
  role: UserRole,
  seat: Seat.nullable(),
  status: z.enum(['ACTIVE', 'INVITED']),
  mfaEnabled: z.boolean(),
  lastActiveAt: Time.nullable(),
}));
export type FirmPerson = z.infer<typeof FirmPerson>;

export const FirmPeopleList = lazily(() => listOf(FirmPerson));
export type FirmPeopleList = z.infer<typeof FirmPeopleList>;

export const InviteBody = lazily(() => z.strictObject({
  name: trimmed(1, 120),
  email: z.string().trim().toLowerCase().pipe(z.email()),
  role: MatterRole,
}));
export type InviteBody = z.input<typeof InviteBody>;

export const RoleBody = lazily(() => z.strictObject({ role: MatterRole }));
export type RoleBody = z.input<typeof RoleBody>;

export const Seats = lazily(() => z.object({
  attorneys: z.int(),
  paralegals: z.int(),
  attorneyCents: z.int(),
  paralegalCents: z.int(),
  monthlyCents: z.int(),
  invoiced: z.boolean(),
}));
export type Seats = z.infer<typeof Seats>;

/** An ethical wall: keeps one person away from a document or a confidentiality level. */
export const EthicalScreen = lazily(() => z.object({
  id: z.string(),
  userId: z.string(),
  userName: z.string(),
  evidenceId: z.string().nullable(),
  documentCode: z.string().nullable(),
  documentTitle: z.string().nullable(),
  confidentiality: Confidentiality.nullable(),
  reason: z.string(),
  setBy: z.string().nullable(),
  setOn: Time,
}));
export type EthicalScreen = z.infer<typeof EthicalScreen>;

export const EthicalScreenList = lazily(() => listOf(EthicalScreen));
export type EthicalScreenList = z.infer<typeof EthicalScreenList>;

export const ScreenCreateBody = lazily(() => z.strictObject({
  userId: z.string().min(1),
  evidenceId: z.string().min(1).nullable().optional(),
  confidentiality: Confidentiality.nullable().optional(),
  reason: trimmed(1, 1000),
}));
export type ScreenCreateBody = z.input<typeof ScreenCreateBody>;

export const AiUsage = lazily(() => z.object({
  periodStart: Time,
  periodEnd: Time,
  firstMonth: z.boolean(),
  allowance: z.int(),
  usedFromAllowance: z.int(),
  topUpTokens: z.int(),
  remaining: z.number(),
  unlimited: z.boolean(),
  byPerson: z.array(
    z.object({
      userId: z.string().nullable(),
      name: z.string(),
      seat: Seat.nullable(),
      tokens: z.int(),
    }),
  ),
}));
export type AiUsage = z.infer<typeof AiUsage>;

export const AccountSettings = lazily(() => z.object({
  id: z.string(),
  name: z.string(),
  email: z.string(),
  barNumber: z.string().nullable(),
  phone: z.string().nullable(),
  mfaEnabled: z.boolean(),
  recoveryCodesLeft: z.int(),
  firm: z
    .object({
      id: z.string(),
      name: z.string(),
      address: z.string().nullable(),
      phone: z.string().nullable(),
    })
    .nullable(),
}));
export type AccountSettings = z.infer<typeof AccountSettings>;

export const AccountEditBody = lazily(() => z.strictObject({
  barNumber: text(0, 60).nullable().optional(),
  phone: text(0, 40).nullable().optional(),
}));
export type AccountEditBody = z.input<typeof AccountEditBody>;

export const Integration = lazily(() => z.object({
  key: z.enum(['clio', 'filevine', 'mycase', 'practicepanther', 'smokeball', 'mail']),
  name: z.string(),
  status: z.enum(['CONNECTED', 'NOT_CONNECTED', 'NEEDS_ATTENTION']),
  account: z.string().nullable(),
  lastSyncAt: Time.nullable(),
  webPath: z.string(),
  available: z.boolean(),
}));
export type Integration = z.infer<typeof Integration>;

export const IntegrationList = lazily(() => listOf(Integration));
export type IntegrationList = z.infer<typeof IntegrationList>;
