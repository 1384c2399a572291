// What every node view of the paper reads: the case, the document's format and state, and the
// doors to the rest of the composer (the evidence quick look, the authority reader, the card data).
import { createContext, useContext } from 'react';
import type { DocNode } from '../../content/document';
import type { CourtFormat } from '../../formats/courtFormat';
import type { CaseData, EvidenceNow } from '../../rules/caseData';
import type { ResolvedForm } from '../../rules/authority';
import type { AuthorityCardLoader } from './authorityCard';

/** Changing or dropping the citation the quick look or reader was opened from. */
export interface CiteCallbacks {
  update: (attrs: Record<string, unknown>) => void;
  remove: () => void;
}

export interface ComposerContextValue {
  caseData: CaseData;
  /** The document's title. */
  title: string;
  format: CourtFormat;
  editable: boolean;
  /** Evidence id → exhibit label. */
  exhibits: Readonly<Record<string, string>>;
  evidenceNow: Readonly<Record<string, EvidenceNow>>;
  /** Opens the evidence's quick look; the callbacks come only while the document is editable. */
  openEvidence: (evidenceId: string, callbacks: CiteCallbacks | null) => void;
  /** Citation id → the form it takes at its place in the document. */
  citeForms: Readonly<Record<string, ResolvedForm>>;
  openAuthority: (cite: DocNode, callbacks: CiteCallbacks | null) => void;
  /** Where the authority card's data comes from; no card without one. */
  loadAuthorityCard: AuthorityCardLoader | null;
}

export const ComposerContext = createContext<ComposerContextValue | null>(null);

export const NO_CONTEXT = 'Composer views need a ComposerContext.';

export function useComposer(): ComposerContextValue {
  const value = useContext(ComposerContext);
  if (value === null) throw new Error(NO_CONTEXT);
  return value;
}
