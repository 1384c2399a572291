// The template catalogue, and the new document a template gives.
import type { PracticeArea } from '../../../service/contract';
import { caption } from '../blocks';
import type { TemplateCaseData } from '../caseData';
import type { ComposerDoc } from '../document';
import * as court from './litigation';
import * as practice from './practice';
import type { DocumentTemplate } from './template';

export { TEMPLATE_GROUPS, type DocumentTemplate, type TemplateGroup } from './template';

/** Every template in catalogue order. Keys repeat only across practice areas that never meet. */
export const TEMPLATES: readonly DocumentTemplate[] = [
  court.complaintTemplate,
  court.answerTemplate,
  court.motionTemplate,
  court.oppositionTemplate,
  court.replyTemplate,
  court.briefTemplate,
  court.memorandumTemplate,
  court.declarationTemplate,
  court.affidavitTemplate,
  court.interrogatoriesTemplate,
  court.productionTemplate,
  court.admissionTemplate,
  court.discoveryRequestTemplate,
  court.initialDisclosuresTemplate,
  court.discoveryResponseTemplate,
  court.noticeTemplate,
  court.proposedOrderTemplate,
  court.settlementTemplate,
  practice.motionToSuppressTemplate,
  practice.criminalDiscoveryTemplate,
  practice.mitigationTemplate,
  practice.familySeparationTemplate,
  practice.parentingPlanTemplate,
  practice.familyDisclosureTemplate,
  practice.diligenceListTemplate,
  practice.diligenceMemoTemplate,
  practice.boardConsentTemplate,
  practice.portfolioReportTemplate,
  practice.ceaseAndDesistTemplate,
  practice.licenseSummaryTemplate,
  practice.leaseAbstractTemplate,
  practice.closingMemoTemplate,
  practice.titleObjectionTemplate,
  practice.investigationReportTemplate,
  practice.employmentSeparationTemplate,
  practice.demandResponseTemplate,
  practice.redlineMemoTemplate,
  practice.contractSummaryTemplate,
  practice.renewalNoticeTemplate,
  practice.ownerConsentTemplate,
  practice.annualMinutesTemplate,
  court.customTemplate,
];

/** The templates a case of this practice area may use, in catalogue order. */
export function templatesFor(practiceArea: PracticeArea): DocumentTemplate[] {
  return TEMPLATES.filter((template) => !template.practices || template.practices.includes(practiceArea));
}

/**
 * The template with this key among those of the case's practice area: "separation-agreement"
 * is a different template in a family case and in an employment case.
 */
export function templateByKey(key: string, practiceArea: PracticeArea): DocumentTemplate | null {
  return templatesFor(practiceArea).find((template) => template.key === key) ?? null;
}

export function newDocument(template: DocumentTemplate, caseData: TemplateCaseData): ComposerDoc {
  return {
    type: 'doc',
    content: [...(template.captioned ? [caption()] : []), ...template.build(caseData)],
  };
}
