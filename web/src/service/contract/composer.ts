// Composer documents: documents, versions, locks, exhibits, review, comparison and AI commands.
import { z } from 'zod';
import { lazily } from './lazily';
import { DocumentStatus, FileLocation } from './enums';
import { ContentHash, Day, listOf, text, Time, trimmed } from './notation';

const Person = lazily(() => z.object({ id: z.string(), name: z.string() }));
const ExhibitStyle = lazily(() => z.enum(['number', 'letter']));

/** Who holds a document for editing, and until when. */
export const DocumentLock = lazily(() => z.object({
  userId: z.string(),
  name: z.string(),
  until: Time,
  mine: z.boolean(),
}));
export type DocumentLock = z.infer<typeof DocumentLock>;

export const DocumentMeta = lazily(() => z.object({
  id: z.string(),
  title: z.string(),
  docType: z.string(),
  status: DocumentStatus,
  formatKey: z.string(),
  updatedAt: Time,
  updatedBy: z.string().nullable(),
  lock: DocumentLock.nullable(),
  revision: z.int(),
  words: z.int(),
  location: FileLocation,
  path: z.string().nullable(),
}));
export type DocumentMeta = z.infer<typeof DocumentMeta>;

export const DocumentList = lazily(() => listOf(DocumentMeta));
export type DocumentList = z.infer<typeof DocumentList>;

export const Exhibit = lazily(() => z.object({
  evidenceId: z.string(),
  label: z.string(),
  description: z.string().nullable(),
  snapshot: z.json(),
}));
export type Exhibit = z.infer<typeof Exhibit>;

/** A composer document with everything its window needs. */
export const DocumentDetail = lazily(() => z.object({
  meta: DocumentMeta,
  content: z.json(),
  caseData: z.json(),
  format: z.json(),
  trackChanges: z.boolean(),
  exhibitStyle: ExhibitStyle,
  exhibits: z.array(Exhibit),
  evidenceNow: z.record(z.string(), z.json()),
  restricted: z.boolean(),
  filedAt: Time.nullable(),
  filedReference: z.string().nullable(),
}));
export type DocumentDetail = z.infer<typeof DocumentDetail>;

export const VersionList = lazily(() => listOf(
  z.object({
    id: z.string(),
    number: z.int(),
    reason: z.string(),
    label: z.string().nullable(),
    createdAt: Time,
    createdBy: z.string().nullable(),
  }),
));
export type VersionList = z.infer<typeof VersionList>;

/** A court format row; rows carry further keys of the format, which are kept. */
export const FormatRow = lazily(() => z.looseObject({
  key: z.string(),
  label: z.string(),
  system: z.string(),
  state: z.string().nullable(),
  level: z.string(),
  status: z.string(),
  firmId: z.string().nullable(),
}));
export type FormatRow = z.infer<typeof FormatRow>;

export const FormatList = lazily(() => listOf(FormatRow));
export type FormatList = z.infer<typeof FormatList>;

export const ExportQuery = lazily(() => z.object({
  as: z.enum(['docx', 'pdf']).default('docx'),
  final: z.literal('1').optional(),
}));
export type ExportQuery = z.input<typeof ExportQuery>;

export const ReviewPanel = lazily(() => z.object({
  status: DocumentStatus,
  statusLabel: z.string(),
  revision: z.int(),
  trackChanges: z.boolean(),
  filedAt: Time.nullable(),
  filedReference: z.string().nullable(),
  comments: z.array(
    z.object({
      id: z.string(),
      blockId: z.string().nullable(),
      quote: z.string().nullable(),
      body: z.string(),
      author: Person,
      aiReview: z.json().nullable(),
      createdAt: Time,
      resolvedAt: Time.nullable(),
      resolvedBy: z.string().nullable(),
      assignee: Person.nullable(),
      visibleToClient: z.boolean(),
      replies: z.array(
        z.object({ id: z.string(), body: z.string(), author: Person, createdAt: Time }),
      ),
    }),
  ),
  approvals: z.array(
    z.object({
      id: z.string(),
      status: z.string(),
      approver: Person.nullable(),
      requestedBy: Person.nullable(),
      note: z.string().nullable(),
      decisionNote: z.string().nullable(),
      version: z.int().nullable(),
      revision: z.int(),
      createdAt: Time,
      decidedAt: Time.nullable(),
    }),
  ),
  people: z.array(z.object({ id: z.string(), name: z.string(), approves: z.boolean() })),
}));
export type ReviewPanel = z.infer<typeof ReviewPanel>;

export const ExhibitList = lazily(() => z.object({ style: ExhibitStyle, items: z.array(Exhibit) }));
export type ExhibitList = z.infer<typeof ExhibitList>;

export const CompareQuery = lazily(() => z.object({
  from: text(0, 100).optional(),
  to: text(0, 100).optional(),
  as: z.literal('docx').optional(),
}));
export type CompareQuery = z.input<typeof CompareQuery>;

export const Comparison = lazily(() => z.object({
  from: z.string(),
  to: z.string(),
  diff: z.array(z.json()),
  summary: z.json(),
}));
export type Comparison = z.infer<typeof Comparison>;

export const DocumentCreateBody = lazily(() => z.strictObject({
  templateKey: text(1, 100),
  title: text(0, 300).default(''),
  formatKey: text(1, 100),
  location: FileLocation.optional(),
}));
export type DocumentCreateBody = z.input<typeof DocumentCreateBody>;

/** The version a save builds on: its number, as text of one to nine digits or as a number. */
export const VersionRef = lazily(() => z.union([z.string().regex(/^\d{1,9}$/), z.int().min(0)]));
export type VersionRef = z.input<typeof VersionRef>;

/**
 * A save of a draft kept in the case folder: the service keeps only the text's fingerprint and
 * word count, the text itself stays on the firm's drive.
 */
export const DriveSave = lazily(() => z.strictObject({
  baseVersionId: VersionRef,
  location: z.literal('FIRM_DRIVE'),
  contentSha256: ContentHash,
  words: z.int().min(0),
}));
export type DriveSave = z.input<typeof DriveSave>;

// Each form is strict, so a body carrying both the content and its fingerprint is refused.
export const SaveBody = lazily(() => z.union([
  DriveSave,
  z.strictObject({ baseVersionId: VersionRef, content: z.json() }),
]));
export type SaveBody = z.input<typeof SaveBody>;

export const RestoreBody = lazily(() => z.union([
  z.strictObject({ location: z.literal('FIRM_DRIVE'), contentSha256: ContentHash }),
  z.strictObject({}),
]));
export type RestoreBody = z.input<typeof RestoreBody>;

export const SaveAnswer = lazily(() => z.object({ versionId: z.string(), savedAt: Time, words: z.int() }));
export type SaveAnswer = z.infer<typeof SaveAnswer>;

export const DocumentEditBody = lazily(() => z.strictObject({
  title: trimmed(1, 300).optional(),
  formatKey: text(1, 100).optional(),
  status: DocumentStatus.optional(),
  trackChanges: z.boolean().optional(),
  filedAt: Day.optional(),
  reference: text(0, 200).nullable().optional(),
}));
export type DocumentEditBody = z.input<typeof DocumentEditBody>;

export const LockAnswer = lazily(() => z.object({ lock: DocumentLock }));
export type LockAnswer = z.infer<typeof LockAnswer>;

export const VersionCreateBody = lazily(() => z.strictObject({ label: trimmed(0, 120).nullable().optional() }));
export type VersionCreateBody = z.input<typeof VersionCreateBody>;

export const RestoreAnswer = lazily(() => z.object({ versionId: z.string(), content: z.json() }));
export type RestoreAnswer = z.infer<typeof RestoreAnswer>;

export const ExhibitAddBody = lazily(() => z.strictObject({ evidenceId: text(0, 40) }));
export type ExhibitAddBody = z.input<typeof ExhibitAddBody>;

export const ExhibitAnswer = lazily(() => z.object({ evidenceId: z.string(), label: z.string() }));
export type ExhibitAnswer = z.infer<typeof ExhibitAnswer>;

export const ExhibitsEditBody = lazily(() => z.strictObject({
  order: z.array(text(0, 40)).max(1000).optional(),
  style: ExhibitStyle.optional(),
}));
export type ExhibitsEditBody = z.input<typeof ExhibitsEditBody>;

export const ExhibitDescriptionBody = lazily(() => z.strictObject({ description: text(0, 500).nullable() }));
export type ExhibitDescriptionBody = z.input<typeof ExhibitDescriptionBody>;

export const CommentCreateBody = lazily(() => z.strictObject({
  body: trimmed(1, 5000),
  blockId: text(0, 100).nullable().optional(),
  quote: text(0, 2000).nullable().optional(),
  parentId: text(0, 100).nullable().optional(),
}));
export type CommentCreateBody = z.input<typeof CommentCreateBody>;

export const CommentEditBody = lazily(() => z.strictObject({ resolved: z.boolean() }));
export type CommentEditBody = z.input<typeof CommentEditBody>;

export const AiCommandBody = lazily(() => z.strictObject({
  command: z.enum([
    'draft', 'rewrite', 'persuasive', 'concise', 'supports', 'contradicts', 'unsupported',
    'footnote', 'ask',
  ]),
  instruction: text(0, 2000).nullable().optional(),
  section: text(0, 300).nullable().optional(),
  paragraph: text(0, 8000).default(''),
  selection: text(0, 8000).default(''),
  blockId: text(0, 100).nullable().optional(),
}));
export type AiCommandBody = z.input<typeof AiCommandBody>;

export const AiDecisionBody = lazily(() => z.strictObject({
  decision: z.enum(['accept', 'reject']),
  override: trimmed(10, 1000).optional(),
}));
export type AiDecisionBody = z.input<typeof AiDecisionBody>;

export const DeepSearchBody = lazily(() => z.strictObject({ query: trimmed(3, 500) }));
export type DeepSearchBody = z.input<typeof DeepSearchBody>;

export const EvidencePanelBody = lazily(() => z.strictObject({
  text: text(0, 4000).default(''),
  query: text(0, 200).nullable().optional(),
}));
export type EvidencePanelBody = z.input<typeof EvidencePanelBody>;
