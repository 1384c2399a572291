// The one sheet a view has open at a time, and what opens it.
import { useState } from 'react';

import type { AreaContext } from '../../../shared/viewContext/context';
import type { Decision, FolderRecord, Passage, PropositionLink, PropositionRecord } from '../../../shared/authority/data';
import { AskCaseForm, ResearchQuestionForm } from './AskForms';
import { AddNoteForm, DeleteFolderSheet, FolderForm, SaveToFolderForm } from './FolderSheets';
import { LinkForm } from './LinkForm';
import { PropositionForm, RemovePropositionSheet } from './PropositionSheets';

export type OpenSheet =
  | { kind: 'save'; decision: { id: string; title: string }; passage?: Passage | null }
  | { kind: 'link'; proposition?: PropositionRecord; decision?: Pick<Decision, 'id' | 'title' | 'sample'>; link?: PropositionLink }
  | { kind: 'ask'; decision: { title: string } }
  | { kind: 'research' }
  | { kind: 'proposition'; proposition?: PropositionRecord }
  | { kind: 'removeProposition'; proposition: PropositionRecord }
  | { kind: 'folder'; folder?: FolderRecord }
  | { kind: 'deleteFolder'; folder: FolderRecord; onDeleted?: () => void }
  | { kind: 'note'; folder: { id: string; name: string } };

export function useSheet() {
  return useState<OpenSheet | null>(null);
}

export function SheetHost({ context, sheet, onClose }: { context: AreaContext; sheet: OpenSheet | null; onClose: () => void }) {
  if (!sheet) return null;
  switch (sheet.kind) {
    case 'save':
      return <SaveToFolderForm context={context} decision={sheet.decision} passage={sheet.passage} onClose={onClose} />;
    case 'link':
      return <LinkForm context={context} proposition={sheet.proposition} decision={sheet.decision} link={sheet.link} onClose={onClose} />;
    case 'ask':
      return <AskCaseForm context={context} decision={sheet.decision} onClose={onClose} />;
    case 'research':
      return <ResearchQuestionForm context={context} onClose={onClose} />;
    case 'proposition':
      return <PropositionForm context={context} proposition={sheet.proposition} onClose={onClose} />;
    case 'removeProposition':
      return <RemovePropositionSheet context={context} proposition={sheet.proposition} onClose={onClose} />;
    case 'folder':
      return <FolderForm context={context} folder={sheet.folder} onClose={onClose} />;
    case 'deleteFolder':
      return <DeleteFolderSheet context={context} folder={sheet.folder} onClose={onClose} onDeleted={sheet.onDeleted} />;
    case 'note':
      return <AddNoteForm context={context} folder={sheet.folder} onClose={onClose} />;
  }
}
