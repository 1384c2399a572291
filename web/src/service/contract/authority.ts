// Authority: legal research, research folders, propositions and the citation map.
import { z } from 'zod';
import { lazily } from './lazily';
import { AuthorityRelation, AuthorityType, Visibility, Weight } from './enums';
import { listOf, queryInt, text, Time, trimmed } from './notation';

/** The visibilities a folder body may set. */
const FolderVisibility = lazily(() => z.enum(['TEAM', 'ATTORNEYS', 'PRIVATE']));

export const AuthorityStanding = lazily(() => z.object({
  weight: Weight,
  label: z.string(),
  detail: z.string(),
}));
export type AuthorityStanding = z.infer<typeof AuthorityStanding>;

export const AuthorityRow = lazily(() => z.object({
  id: z.string(),
  type: AuthorityType,
  title: z.string(),
  shortTitle: z.string().nullable(),
  courtId: z.string().nullable(),
  court: z.string().nullable(),
  state: z.string().nullable(),
  decidedAt: Time.nullable(),
  citation: z.string().nullable(),
  fullCitation: z.string(),
  precedential: z.string().nullable(),
  standing: AuthorityStanding,
  citationCount: z.int(),
}));
export type AuthorityRow = z.infer<typeof AuthorityRow>;

export const AuthorityList = lazily(() => listOf(AuthorityRow));
export type AuthorityList = z.infer<typeof AuthorityList>;

export const SearchQuery = lazily(() => z.object({
  q: trimmed(1, 300),
  mode: z.enum(['keywords', 'citation', 'party', 'judge']).default('keywords'),
  type: z.enum(['cases', 'law', 'all']).default('cases'),
  court: text(0, 40).default('all'),
  from: queryInt(1700, 2100).optional(),
  to: queryInt(1700, 2100).optional(),
  published: z.literal('1').optional(),
  page: queryInt(1, 50).default(1),
}));
export type SearchQuery = z.input<typeof SearchQuery>;

export const SearchHit = lazily(() => AuthorityRow.extend({
  relevance: z.int(),
  excerpt: z.string().nullable(),
  reasons: z.array(z.string()),
  paragraph: z.int().nullable(),
}));
export type SearchHit = z.infer<typeof SearchHit>;

export const SearchAnswer = lazily(() => z.object({
  items: z.array(SearchHit),
  total: z.int(),
  page: z.int(),
  pageSize: z.int(),
  subscribed: z.boolean(),
}));
export type SearchAnswer = z.infer<typeof SearchAnswer>;

export const CaseLine = lazily(() => z.object({ id: z.string(), title: z.string(), line: z.string() }));
export type CaseLine = z.infer<typeof CaseLine>;

export const AuthorityDetail = lazily(() => AuthorityRow.extend({
  fullTitle: z.string().nullable(),
  docketNumber: z.string().nullable(),
  judges: z.string().nullable(),
  disposition: z.string().nullable(),
  syllabus: z.string().nullable(),
  citations: z.array(z.object({ volume: z.string(), reporter: z.string(), page: z.string() })),
  opinions: z.array(
    z.object({
      id: z.string(),
      kind: z.string(),
      author: z.string().nullable(),
      perCuriam: z.boolean(),
      // `t` is a paragraph's text, `p` the page breaks that fall inside it.
      paragraphs: z.array(
        z.object({ t: z.string(), p: z.array(z.tuple([z.number(), z.string()])).optional() }),
      ),
    }),
  ),
  citing: z.array(CaseLine),
  citingTotal: z.int(),
  cites: z.array(CaseLine),
  parentheticals: z.array(
    z.object({ id: z.string(), text: z.string(), by: CaseLine.nullable() }),
  ),
  treatment: z.array(
    z.object({
      propositionId: z.string(),
      proposition: z.string(),
      relation: AuthorityRelation,
      pinCite: z.string().nullable(),
    }),
  ),
  saved: z.array(
    z.object({
      itemId: z.string(),
      folderId: z.string(),
      folderName: z.string(),
      kind: z.string(),
      page: z.string().nullable(),
    }),
  ),
  usedIn: z.array(z.object({ documentId: z.string(), title: z.string() })),
  dataAsOf: Time,
}));
export type AuthorityDetail = z.infer<typeof AuthorityDetail>;

export const Folder = lazily(() => z.object({
  id: z.string(),
  name: z.string(),
  visibility: Visibility,
  createdBy: z.string().nullable(),
  createdAt: Time,
  updatedAt: Time,
  itemCount: z.int(),
}));
export type Folder = z.infer<typeof Folder>;

export const FolderList = lazily(() => listOf(Folder));
export type FolderList = z.infer<typeof FolderList>;

export const FolderDetail = lazily(() => Folder.extend({
  items: z.array(
    z.object({
      id: z.string(),
      kind: z.enum(['AUTHORITY', 'PASSAGE', 'NOTE', 'QUERY']),
      authorityId: z.string().nullable(),
      title: z.string().nullable(),
      citation: z.string().nullable(),
      paragraph: z.int().nullable(),
      page: z.string().nullable(),
      text: z.string().nullable(),
      note: z.string().nullable(),
      query: z.json().nullable(),
      createdBy: z.string().nullable(),
      createdAt: Time,
    }),
  ),
}));
export type FolderDetail = z.infer<typeof FolderDetail>;

export const Proposition = lazily(() => z.object({
  id: z.string(),
  text: z.string(),
  issue: z.string().nullable(),
  place: z.string().nullable(),
  standing: z.enum(['NEEDS_AUTHORITY', 'SUPPORTED', 'CONTESTED']),
  source: z.object({ documentId: z.string(), title: z.string() }).nullable(),
  links: z.array(
    z.object({
      id: z.string(),
      authorityId: z.string(),
      title: z.string(),
      citation: z.string().nullable(),
      relation: AuthorityRelation,
      pinCite: z.string().nullable(),
      weight: z.string().nullable(),
      aiSuggested: z.boolean(),
      verified: z.boolean(),
    }),
  ),
}));
export type Proposition = z.infer<typeof Proposition>;

export const PropositionList = lazily(() => listOf(Proposition));
export type PropositionList = z.infer<typeof PropositionList>;

export const AuthorityMap = lazily(() => z.object({
  nodes: z.array(
    z.object({
      id: z.string(),
      title: z.string(),
      court: z.string().nullable(),
      year: z.int().nullable(),
      weight: Weight,
    }),
  ),
  edges: z.array(z.object({ from: z.string(), to: z.string() })),
}));
export type AuthorityMap = z.infer<typeof AuthorityMap>;

export const FolderCreateBody = lazily(() => z.strictObject({
  name: trimmed(1, 120),
  visibility: FolderVisibility.default('TEAM'),
}));
export type FolderCreateBody = z.input<typeof FolderCreateBody>;

export const FolderEditBody = lazily(() => z.strictObject({
  name: trimmed(1, 120).optional(),
  visibility: FolderVisibility.optional(),
}));
export type FolderEditBody = z.input<typeof FolderEditBody>;

/** Saves an authority, a passage, a note or a search to a folder. */
export const FolderItemBody = lazily(() => z.strictObject({
  authorityId: text(0, 40).nullable().optional(),
  opinionId: text(0, 40).nullable().optional(),
  paragraph: z.int().nullable().optional(),
  page: text(0, 40).nullable().optional(),
  text: text(0, 5000).nullable().optional(),
  note: text(0, 5000).nullable().optional(),
  kind: z.literal('QUERY').optional(),
  query: z.record(z.string(), z.json()).optional(),
}));
export type FolderItemBody = z.input<typeof FolderItemBody>;

export const PropositionBody = lazily(() => z.strictObject({
  text: trimmed(10, 1000),
  issue: trimmed(0, 120).nullable().optional(),
  countId: text(0, 40).nullable().optional(),
  elementId: text(0, 40).nullable().optional(),
}));
export type PropositionBody = z.input<typeof PropositionBody>;

export const PropositionEditBody = lazily(() => PropositionBody.partial());
export type PropositionEditBody = z.input<typeof PropositionEditBody>;

export const LinkCreateBody = lazily(() => z.strictObject({
  authorityId: text(0, 40),
  relation: AuthorityRelation,
  pinCite: text(0, 40).nullable().optional(),
}));
export type LinkCreateBody = z.input<typeof LinkCreateBody>;

export const LinkEditBody = lazily(() => z.strictObject({
  relation: AuthorityRelation.optional(),
  pinCite: text(0, 40).nullable().optional(),
}));
export type LinkEditBody = z.input<typeof LinkEditBody>;
