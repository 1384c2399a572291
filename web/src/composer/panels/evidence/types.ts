// The Evidence panel's records: the document's exhibits and the hits of the evidence search.
import type { EvidenceSnapshot } from '../../content/document';
import type { ExhibitStyle } from '../../rules/evidence';

export interface PanelExhibit {
  evidenceId: string;
  label: string;
  description: string | null;
  snapshot: EvidenceSnapshot;
}

export interface ExhibitList {
  style: ExhibitStyle;
  items: PanelExhibit[];
}

export type ReasonKind = 'supports' | 'contradicts' | 'context' | 'words';

export interface EvidenceHit {
  id: string;
  code: string;
  title: string;
  type: string;
  custodian: string | null;
  snapshot: EvidenceSnapshot;
  snippet: string;
  reason: { kind: ReasonKind; factCode: string | null; fact: string | null };
}

export interface EvidenceSearch {
  related: EvidenceHit[];
  potential: EvidenceHit[];
  terms: string[];
}
