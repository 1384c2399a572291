// The record of one document template and the helpers its default titles share.
import type { PracticeArea } from '../../../service/contract';
import type { TemplateCaseData } from '../caseData';
import type { DocNode } from '../document';

export const TEMPLATE_GROUPS = [
  'Pleadings', 'Motions and briefs', 'Evidence', 'Discovery', 'Agreements', 'Other',
] as const;
export type TemplateGroup = (typeof TEMPLATE_GROUPS)[number];

export interface DocumentTemplate {
  key: string;
  label: string;
  group: TemplateGroup;
  /** The practice areas the template serves; absent serves every area. */
  practices?: readonly PracticeArea[];
  /** One line, shown as the picker's tooltip. */
  description: string;
  /** The document starts with a caption block. */
  captioned: boolean;
  defaultTitle: (data: TemplateCaseData) => string;
  build: (data: TemplateCaseData) => DocNode[];
}

/** The representing side as a title writes it: "PLAINTIFF", or "[PARTY]" when unknown. */
export function side(data: TemplateCaseData): string {
  return data.representingSide ? data.representingSide.toUpperCase() : '[PARTY]';
}

export function fixed(title: string): () => string {
  return () => title;
}

/** The case's name in running text. */
export function caseName(data: TemplateCaseData): string {
  return data.matterName.trim() || '[case]';
}
