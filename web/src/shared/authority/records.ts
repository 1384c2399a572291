// The authority area's view records: what the views hold after the service's answers are mapped
// (and what the sample functions answer directly).
import type { AuthorityRelation, Visibility, Weight } from '../../service/contract';
import type { Paragraph } from './text';

export interface Decision {
  id: string;
  type: string;
  title: string;
  shortTitle: string | null;
  courtId: string | null;
  court: string | null;
  state: string | null;
  decidedAt: string | null;
  citation: string | null;
  precedential: string | null;
  standing: { weight: Weight; label: string };
  citationCount: number;
  sample: boolean;
}

export interface SearchResult extends Decision {
  relevance: number | null;
  excerpt: string | null;
}

export interface CaseLine {
  id: string;
  title: string;
  line: string;
}

export interface Opinion {
  id: string;
  kind: string;
  author: string | null;
  perCuriam: boolean;
  paragraphs: Paragraph[];
}

export interface DecisionDetail extends Decision {
  fullTitle: string | null;
  docketNumber: string | null;
  judges: string | null;
  disposition: string | null;
  citations: Array<{ volume: string; reporter: string; page: string }>;
  syllabus: string | null;
  headnotes: Array<{ paragraph: number; text: string }>;
  keyPassages: number[];
  opinions: Opinion[];
  citing: CaseLine[];
  cites: CaseLine[];
  citingTotal: number;
  parentheticals: Array<{ id: string; text: string; by: CaseLine | null }>;
  treatment: Array<{ propositionId: string; proposition: string; relation: AuthorityRelation; pinCite: string | null }>;
  saved: Array<{ itemId: string; folderId: string; folderName: string; kind: string; page: string | null }>;
  dataAsOf: string;
}

export interface FolderRecord {
  id: string;
  name: string;
  visibility: Visibility;
  createdBy: string | null;
  createdAt: string;
  updatedAt: string;
  itemCount: number;
}

export type FolderItemKind = 'AUTHORITY' | 'PASSAGE' | 'NOTE' | 'QUERY';

export interface FolderItem {
  id: string;
  kind: FolderItemKind;
  authorityId: string | null;
  title: string | null;
  citation: string | null;
  paragraph: number | null;
  page: string | null;
  text: string | null;
  note: string | null;
  createdBy: string | null;
  createdAt: string;
  sample: boolean;
  query: Record<string, unknown> | null;
}

export interface FolderDetailRecord extends FolderRecord {
  items: FolderItem[];
}

export interface PropositionLink {
  id: string;
  authorityId: string;
  title: string;
  citation: string | null;
  relation: AuthorityRelation;
  pinCite: string | null;
  weight: string | null;
  sample: boolean;
}

export interface PropositionRecord {
  id: string;
  text: string;
  issue: string | null;
  place: string | null;
  standing: 'NEEDS_AUTHORITY' | 'SUPPORTED' | 'CONTESTED';
  links: PropositionLink[];
}

export interface CitationMap {
  nodes: Array<{ id: string; title: string; court: string | null; year: number | null; weight: Weight }>;
  edges: Array<{ from: string; to: string }>;
}

/** A passage as the reader hands it to the save form. */
export interface Passage {
  opinionId: string;
  paragraph: number;
  text: string;
  page: string | null;
}

/** What a folder item is made from (the body of POST …/items). */
export interface FolderItemInput {
  authorityId?: string | null;
  opinionId?: string | null;
  paragraph?: number | null;
  page?: string | null;
  text?: string | null;
  note?: string | null;
  kind?: 'QUERY';
  query?: Record<string, unknown>;
}

/** The service's answer to an added item; `existing` when the decision was there already. */
export interface AddedItem {
  id: string;
  existing?: boolean;
}
