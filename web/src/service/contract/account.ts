// Account, session and matters.
import { z } from 'zod';
import { lazily } from './lazily';
import { MatterRole, PracticeArea } from './enums';
import { text, Time } from './notation';

export const MetaAnswer = lazily(() => z.object({ apiVersion: z.int(), minDesktopVersion: z.string() }));
export type MetaAnswer = z.infer<typeof MetaAnswer>;

export const TokenExchangeBody = lazily(() => z.object({
  code: text(16, 200),
  // The PKCE verifier's own alphabet and length.
  codeVerifier: z.string().regex(/^[A-Za-z0-9._~-]{43,128}$/),
  redirectUri: text(0, 200),
  clientId: text(0, 100).optional(),
  clientSecret: text(0, 200).optional(),
}));
export type TokenExchangeBody = z.input<typeof TokenExchangeBody>;

export const TokenAnswer = lazily(() => z.object({
  tokenType: z.literal('Bearer'),
  accessToken: z.string(),
  accessTokenExpiresAt: Time,
  expiresIn: z.int(),
  refreshToken: z.string(),
  refreshTokenExpiresAt: Time,
  deviceSessionId: z.string(),
}));
export type TokenAnswer = z.infer<typeof TokenAnswer>;

export const RefreshBody = lazily(() => z.object({
  refreshToken: text(16, 200),
  clientId: text(0, 100).optional(),
  clientSecret: text(0, 200).optional(),
}));
export type RefreshBody = z.input<typeof RefreshBody>;

export const REVOKE_MESSAGE = 'Send the token to revoke.';

export const RevokeBody = lazily(() =>
  z
    .object({ token: text(16, 200).optional(), refreshToken: text(16, 200).optional() })
    .refine((body) => body.token !== undefined || body.refreshToken !== undefined, {
      message: REVOKE_MESSAGE,
    }),
);
export type RevokeBody = z.input<typeof RevokeBody>;

export const Device = lazily(() => z.object({
  id: z.string(),
  deviceName: z.string(),
  platform: z.string(),
  createdAt: Time,
  lastUsedAt: Time,
  ip: z.string().nullable(),
  current: z.boolean(),
}));
export type Device = z.infer<typeof Device>;

export const DeviceList = lazily(() => z.object({ devices: z.array(Device) }));
export type DeviceList = z.infer<typeof DeviceList>;

export const RevokedCount = lazily(() => z.object({ revoked: z.int() }));
export type RevokedCount = z.infer<typeof RevokedCount>;

export const Me = lazily(() => z.object({
  id: z.string(),
  email: z.string(),
  name: z.string(),
  mfaEnabled: z.boolean(),
  device: z.object({ id: z.string(), deviceName: z.string(), platform: z.string() }),
}));
export type Me = z.infer<typeof Me>;

export const Standing = lazily(() => z.object({
  firm: z.enum(['ok', 'read-only', 'closed']),
  readOnlyUntil: Time.nullable(),
  suspended: z.boolean(),
  closed: z.boolean(),
  moduleHeld: z.boolean(),
}));
export type Standing = z.infer<typeof Standing>;

export const MatterSummary = lazily(() => z.object({
  id: z.string(),
  name: z.string(),
  caption: z.string(),
  court: z.string().nullable(),
  caseNumber: z.string().nullable(),
  practiceArea: PracticeArea,
  role: MatterRole,
  closedAt: Time.nullable(),
  firm: z.object({ id: z.string(), name: z.string() }),
}));
export type MatterSummary = z.infer<typeof MatterSummary>;

export const MatterList = lazily(() => z.object({ matters: z.array(MatterSummary) }));
export type MatterList = z.infer<typeof MatterList>;

export const Badges = lazily(() => z.object({
  evidence: z.int(),
  unresolved: z.int(),
  gaps: z.int(),
  affidavits: z.int(),
  review: z.int(),
  tasks: z.int(),
  deadlines: z.int(),
}));
export type Badges = z.infer<typeof Badges>;

export const MatterDetail = lazily(() => MatterSummary.extend({
  description: z.string().nullable(),
  filedAt: Time.nullable(),
  judge: z.string().nullable(),
  capabilities: z.array(z.string()),
  standing: Standing,
  badges: Badges,
  division: z.string().nullable().optional(),
  magistrate: z.string().nullable().optional(),
  counsel: z
    .array(
      z.object({
        name: z.string(),
        firm: z.string().nullable(),
        role: z.string().nullable(),
        party: z.string().nullable(),
      }),
    )
    .optional(),
}));
export type MatterDetail = z.infer<typeof MatterDetail>;
