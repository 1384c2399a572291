// What the document window hands each side panel: the case's context, the live editor, the
// derived copy of the document (following the editor 300 ms behind), and the storage's flush,
// versions and restore.
import type { ComponentType } from 'react';
import type { Editor } from '@tiptap/core';
import type { AreaContext } from '../../shared/viewContext/context';
import type { Capability } from '../../shared/viewContext/capabilities';
import type { ComposerDoc } from '../content';
import type { CourtFormat } from '../formats/courtFormat';
import type { CaseData, EvidenceNow } from '../rules/caseData';
import type { DocumentMeta, DocumentVersion } from '../documents/types';

export interface PanelHost {
  ctx: AreaContext;
  documentId: string;
  meta: DocumentMeta;
  editor: Editor;
  /** The derived copy of the document. */
  doc: ComposerDoc;
  format: CourtFormat;
  caseData: CaseData;
  canEdit: boolean;
  /** Flushes unsaved edits; resolves false when they could not be saved. */
  save(): Promise<boolean>;
  versions: readonly DocumentVersion[];
  restore(versionId: string): Promise<void>;
  /**
   * The Evidence panel read the exhibit list after changing it (order, labels, additions): the
   * window's own copy (citation labels, outline) follows it.
   */
  exhibitsChanged?(exhibits: ReadonlyArray<{ evidenceId: string; label: string }>): void;
  /** The cited documents' records as they stand now (citation drift). */
  evidenceNow?: Readonly<Record<string, EvidenceNow>>;
}

export type PanelKey = 'review' | 'evidence' | 'authority' | 'ai' | 'compare';

export interface ComposerPanel {
  key: PanelKey;
  label: string;
  capability: Capability;
  component: ComponentType<{ host: PanelHost }>;
}
