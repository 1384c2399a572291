// What a template reads of the case when it builds a new document's first text.
import type { Disclosure, PartyKind, PartyRole, PracticeArea } from '../../service/contract';

export interface TemplateParty {
  name: string;
  /** PLAINTIFF, DEFENDANT or another role. */
  role: PartyRole | (string & {});
  /** INDIVIDUAL; any other kind is written as an organization. */
  kind: PartyKind | (string & {});
}

export interface TemplateCount {
  number: number;
  title: string;
  claimText: string;
  against: string[];
  elements: { title: string; statement: string }[];
}

/** The disclosure draft the discovery area keeps, with the rule it is made under. */
export type TemplateDisclosures = Disclosure['draft'] & { rule: string | null };

export interface TemplateCaseData {
  matterName: string;
  parties: TemplateParty[];
  counts: TemplateCount[];
  /** The numbered paragraphs of the filed complaint. */
  complaint: { number: number }[];
  juryDemand: boolean;
  representingSide: 'Plaintiff' | 'Defendant' | null;
  disclosures?: TemplateDisclosures;
}

export type { PracticeArea };

/** A case with nothing recorded: what a template gets before the case is filled in. */
export const EMPTY_TEMPLATE_CASE: TemplateCaseData = {
  matterName: '',
  parties: [],
  counts: [],
  complaint: [],
  juryDemand: false,
  representingSide: null,
};
