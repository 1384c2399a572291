// Evidence and file intake.
import { z } from 'zod';
import { lazily } from './lazily';
import {
  AnnotationLayer,
  Confidentiality,
  EvidenceType,
  FileLocation,
  Privilege,
  ProductionStatus,
  Significance,
} from './enums';
import {
  Day,
  FoundSha256,
  pageOf,
  queryInt,
  Sha256,
  text,
  Time,
  trimmed,
  UploadSha256,
} from './notation';

/** The largest file the service takes, 100 MiB. */
export const MAX_UPLOAD_BYTES = 104_857_600;

export const EvidenceListQuery = lazily(() => z.object({
  cursor: text(0, 200).optional(),
  limit: queryInt(1, 200).default(100),
  sort: z.enum(['code', 'title', 'uploadedAt', 'dateCreated', 'custodian']).default('code'),
  order: z.enum(['asc', 'desc']).default('asc'),
  custodian: text(0, 200).optional(),
  type: EvidenceType.optional(),
  status: ProductionStatus.optional(),
  privilege: Privilege.optional(),
  q: text(0, 200).optional(),
}));
export type EvidenceListQuery = z.input<typeof EvidenceListQuery>;

export const EvidenceRow = lazily(() => z.object({
  id: z.string(),
  code: z.string(),
  title: z.string(),
  custodian: z.string().nullable(),
  evidenceType: EvidenceType,
  privilege: Privilege,
  confidentiality: Confidentiality,
  productionStatus: ProductionStatus,
  significance: Significance.nullable(),
  mimeType: z.string(),
  byteSize: z.int(),
  pageCount: z.int().nullable(),
  dateCreated: Time.nullable(),
  uploadedAt: Time,
  batesBegin: z.string().nullable(),
  batesEnd: z.string().nullable(),
  linkCounts: z.object({ facts: z.int(), counts: z.int() }),
  location: FileLocation,
  path: z.string().nullable(),
}));
export type EvidenceRow = z.infer<typeof EvidenceRow>;

export const EvidenceList = lazily(() => pageOf(EvidenceRow));
export type EvidenceList = z.infer<typeof EvidenceList>;

export const Annotation = lazily(() => z.object({
  id: z.string(),
  layer: AnnotationLayer,
  page: z.int().nullable(),
  text: z.string(),
  createdAt: Time,
  createdBy: z.string().nullable(),
}));
export type Annotation = z.infer<typeof Annotation>;

const EvidenceMember = lazily(() => z.object({ id: z.string(), code: z.string(), title: z.string() }));

export const EvidenceDetail = lazily(() => EvidenceRow.extend({
  description: z.string().nullable(),
  originalFilename: z.string(),
  sha256: z.string(),
  source: z.string().nullable(),
  dateReceived: Time.nullable(),
  dateNote: z.string().nullable(),
  notes: z.string().nullable(),
  significanceNote: z.string().nullable(),
  flagged: z.object({ by: z.string().nullable(), at: Time }).nullable(),
  uploadedBy: z.string().nullable(),
  integrityOk: z.boolean().nullable(),
  ingestState: z.string(),
  textAvailable: z.boolean(),
  downloadable: z.boolean(),
  previewable: z.boolean(),
  family: z.object({ parent: EvidenceMember.nullable(), members: z.array(EvidenceMember) }),
  links: z.object({
    counts: z.array(z.object({ id: z.string(), number: z.int(), title: z.string() })),
    facts: z.array(
      z.object({
        id: z.string(),
        code: z.string(),
        relation: z.string(),
        confirmed: z.boolean(),
      }),
    ),
    people: z.array(z.object({ id: z.string(), fullName: z.string() })),
  }),
  version: z.string(),
  authenticationNote: z.string().nullable(),
  annotations: z.array(Annotation),
}));
export type EvidenceDetail = z.infer<typeof EvidenceDetail>;

export const EvidenceEditBody = lazily(() => z.strictObject({
  ifVersion: text(0, 40).optional(),
  title: trimmed(1, 300).optional(),
  description: text(0, 4000).nullable().optional(),
  custodian: text(0, 200).nullable().optional(),
  source: text(0, 300).nullable().optional(),
  evidenceType: EvidenceType.optional(),
  dateCreated: Day.nullable().optional(),
  dateReceived: Day.nullable().optional(),
  dateNote: text(0, 200).nullable().optional(),
  authenticationNote: text(0, 2000).nullable().optional(),
  privilege: Privilege.optional(),
  confidentiality: Confidentiality.optional(),
  productionStatus: ProductionStatus.optional(),
  batesBegin: text(0, 60).nullable().optional(),
  batesEnd: text(0, 60).nullable().optional(),
}));
export type EvidenceEditBody = z.input<typeof EvidenceEditBody>;

export const FlagBody = lazily(() => z.object({
  significance: Significance,
  note: text(0, 2000).nullable().optional(),
}));
export type FlagBody = z.input<typeof FlagBody>;

export const AnnotationBody = lazily(() => z.object({
  text: trimmed(1, 10000),
  page: z.int().min(1).nullable().optional(),
  paragraph: text(0, 40).nullable().optional(),
}));
export type AnnotationBody = z.input<typeof AnnotationBody>;

export const EvidenceText = lazily(() => z.object({
  id: z.string(),
  code: z.string(),
  textAvailable: z.boolean(),
  pageCount: z.int().nullable(),
  pages: z.array(z.object({ page: z.int(), bates: z.string().nullable(), text: z.string() })),
}));
export type EvidenceText = z.infer<typeof EvidenceText>;

export const UploadStartBody = lazily(() => z.object({
  filename: text(1, 255),
  size: z.int().min(1).max(MAX_UPLOAD_BYTES),
  sha256: UploadSha256,
  mimeType: text(0, 200).default('application/octet-stream'),
  lastModified: Time.optional(),
}));
export type UploadStartBody = z.input<typeof UploadStartBody>;

export const UploadState = lazily(() => z.object({ uploadId: z.string(), received: z.int(), size: z.int() }));
export type UploadState = z.infer<typeof UploadState>;

/** The form fields sent beside an uploaded file. */
export const UploadFields = lazily(() => z.object({
  custodian: text(0, 300).optional(),
  source: text(0, 300).optional(),
}));
export type UploadFields = z.input<typeof UploadFields>;

export const UploadResult = lazily(() => z.object({
  id: z.string(),
  code: z.string(),
  title: z.string(),
  duplicateOf: z.null(),
  reReadAs: z.string().nullable(),
}));
export type UploadResult = z.infer<typeof UploadResult>;

/** Registers a file that stays in the case folder on the firm's drive. */
export const RegisterBody = lazily(() => z.strictObject({
  filename: text(1, 255),
  size: z.int().min(0),
  sha256: Sha256,
  mimeType: text(0, 200).default('application/octet-stream'),
  relativePath: text(1, 1000),
  custodian: text(0, 300).optional(),
  source: text(0, 300).optional(),
}));
export type RegisterBody = z.input<typeof RegisterBody>;

/** Reports that a registered file's fingerprint no longer matches. */
export const FingerprintMismatchBody = lazily(() => z.strictObject({ found: FoundSha256 }));
export type FingerprintMismatchBody = z.input<typeof FingerprintMismatchBody>;

export const UploadRequestAnswer = lazily(() => z.object({ notified: z.int() }));
export type UploadRequestAnswer = z.infer<typeof UploadRequestAnswer>;
