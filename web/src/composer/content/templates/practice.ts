// Templates for the practice areas beyond litigation: letters, memoranda, agreements and
// consents. They are outlines of headings with bracketed prompts; the drafter fills them in.
import { certificateOfService, heading, numbered, paragraph, signature } from '../blocks';
import type { TemplateCaseData } from '../caseData';
import type { DocNode } from '../document';
import { caseName, fixed, type DocumentTemplate } from './template';

/** One section: a level-2 heading, then its paragraphs; a text starting "n:" is numbered. */
type Section = [string, ...string[]];

function body(texts: readonly string[]): DocNode[] {
  return texts.map((text) => (text.startsWith('n:') ? numbered(text.slice(2)) : paragraph(text)));
}

function sections(list: readonly Section[]): DocNode[] {
  return list.flatMap(([title, ...texts]) => [heading(2, title), ...body(texts)]);
}

function letterHead(data: TemplateCaseData): DocNode[] {
  return [
    paragraph('[Date]'),
    paragraph('[Recipient’s name and address]'),
    paragraph(`Re: ${caseName(data)}`),
    paragraph('Dear [Name]:'),
  ];
}

function letter(data: TemplateCaseData, texts: readonly string[]): DocNode[] {
  return [...letterHead(data), ...body(texts), paragraph('Sincerely,'), signature('short')];
}

function memoHead(data: TemplateCaseData): DocNode[] {
  return [
    paragraph('TO: [Recipient]'),
    paragraph('FROM: [Author]'),
    paragraph('DATE: [Date]'),
    paragraph(`RE: ${caseName(data)}`),
  ];
}

function memo(data: TemplateCaseData, list: readonly Section[]): DocNode[] {
  return [...memoHead(data), ...sections(list)];
}

export const motionToSuppressTemplate: DocumentTemplate = {
  key: 'motion-to-suppress', label: 'Motion to suppress evidence', group: 'Motions and briefs',
  practices: ['CRIMINAL_DEFENSE'], captioned: true,
  description: 'A motion to suppress, with the evidence, the facts, the grounds and a hearing request.',
  defaultTitle: fixed('MOTION TO SUPPRESS EVIDENCE'),
  build: () => [
    paragraph('[The defendant], through counsel, moves to suppress the evidence described below, and in support states as follows:'),
    ...sections([
      ['EVIDENCE TO BE SUPPRESSED', 'n:[Describe each item of evidence, statement or observation to be suppressed.]'],
      ['FACTS', 'n:[State the facts of the stop, search, seizure or questioning, in order.]'],
      ['GROUNDS'],
    ]),
    heading(3, 'A. [First ground: e.g. the search exceeded any consent given]'),
    paragraph('[Argument, with authority.]'),
    heading(3, 'B. [Second ground]'),
    paragraph('[Argument, with authority.]'),
    ...sections([
      ['REQUEST FOR HEARING', '[State why an evidentiary hearing is needed and how long it should take.]'],
      ['RELIEF REQUESTED', '[State the order sought: suppression of the evidence and of everything derived from it.]'],
    ]),
    signature('full'),
    ...certificateOfService(),
  ],
};

export const criminalDiscoveryTemplate: DocumentTemplate = {
  key: 'criminal-discovery-request', label: 'Request for discovery from the prosecution', group: 'Discovery',
  practices: ['CRIMINAL_DEFENSE'], captioned: false,
  description: 'A letter to the prosecution asking for the discovery the defense is owed.',
  defaultTitle: (data) => `Request for discovery: ${caseName(data)}`,
  build: (data) =>
    letter(data, [
      'On behalf of [the defendant], I request that the prosecution disclose the following:',
      'n:Every statement of the defendant, written or recorded, and the substance of every oral statement.',
      'n:The defendant’s prior record.',
      'n:Documents, objects and places the prosecution intends to use or that were obtained from the defendant.',
      'n:Reports of examinations and tests.',
      'n:Summaries of any expert testimony the prosecution intends to offer.',
      'n:All information favorable to the defendant, including impeachment information.',
      '[State the deadline for disclosure and how the material should be delivered.]',
    ]),
};

export const mitigationTemplate: DocumentTemplate = {
  key: 'mitigation-memorandum', label: 'Sentencing and mitigation memorandum', group: 'Motions and briefs',
  practices: ['CRIMINAL_DEFENSE'], captioned: true,
  description: 'A sentencing memorandum presenting the defendant, the offense in context and the sentence sought.',
  defaultTitle: fixed('DEFENDANT\'S SENTENCING MEMORANDUM'),
  build: () => [
    ...sections([
      ['INTRODUCTION', '[State the sentence requested and the main reasons for it, in one paragraph.]'],
      ['THE DEFENDANT', '[Describe the defendant’s history, family, work and health.]'],
      ['THE OFFENSE IN CONTEXT', '[Describe the offense and the circumstances that explain it.]'],
      ['SUPPORT AND LETTERS', '[Summarize the letters of support and the support the defendant has.]'],
      ['REQUESTED SENTENCE', '[State the sentence requested and why it is sufficient but not greater than necessary.]'],
    ]),
    signature('full'),
    ...certificateOfService(),
  ],
};

export const familySeparationTemplate: DocumentTemplate = {
  key: 'separation-agreement', label: 'Separation agreement', group: 'Agreements',
  practices: ['FAMILY'], captioned: false,
  description: 'A marital separation agreement covering property, support, custody and parenting time.',
  defaultTitle: fixed('SEPARATION AGREEMENT'),
  build: () => [
    ...sections([
      ['1. RECITALS', '[Name the spouses, the date and place of the marriage, and the children of the marriage.]'],
      ['2. SEPARATION', '[State the date of separation and that each spouse may live apart from the other.]'],
      ['3. PROPERTY AND DEBTS', 'n:[List each asset and who keeps it.]', 'n:[List each debt and who pays it.]'],
      ['4. SPOUSAL SUPPORT', '[State the support agreed, its amount and duration, or that each spouse waives it.]'],
      ['5. CUSTODY AND PARENTING TIME', '[State the custody arrangement, or refer to the parenting plan.]'],
      ['6. CHILD SUPPORT', '[State the child support agreed and how it follows the state’s guidelines. Quorvane does not calculate child support; compute it with the state’s guidelines before this agreement is signed.]'],
      ['7. TAXES', '[State who claims the children and how returns for the current year are filed.]'],
      ['8. GENERAL', '[State the governing law, full disclosure, independent counsel and how the agreement may be changed.]'],
    ]),
    signature('short'),
  ],
};

export const parentingPlanTemplate: DocumentTemplate = {
  key: 'parenting-plan', label: 'Proposed parenting plan', group: 'Agreements',
  practices: ['FAMILY'], captioned: true,
  description: 'A proposed parenting plan: decision-making, parenting time, holidays and how disputes are settled.',
  defaultTitle: fixed('PROPOSED PARENTING PLAN'),
  build: () => [
    ...sections([
      ['1. THE CHILDREN', '[Name each child and give the date of birth.]'],
      ['2. DECISION-MAKING', '[State who decides education, health care and religious upbringing, and how.]'],
      ['3. PARENTING TIME', '[Set out the regular weekly schedule.]'],
      ['4. HOLIDAYS AND VACATIONS', '[Set out the holiday, birthday and vacation schedule.]'],
      ['5. EXCHANGES AND TRAVEL', '[State where and when the children are exchanged, and the rules for travel.]'],
      ['6. COMMUNICATION', '[State how the parents communicate with each other and with the children.]'],
      ['7. CHANGES AND DISPUTES', '[State how the plan may be changed and how disagreements are resolved.]'],
    ]),
    signature('full'),
  ],
};

export const familyDisclosureTemplate: DocumentTemplate = {
  key: 'family-disclosure-request', label: 'Request for financial disclosures', group: 'Discovery',
  practices: ['FAMILY'], captioned: false,
  description: 'A letter asking the other spouse for financial disclosures.',
  defaultTitle: (data) => `Request for disclosures: ${caseName(data)}`,
  build: (data) =>
    letter(data, [
      'On behalf of [our client], please provide the following for [the period]:',
      'n:Income tax returns, with every schedule and attachment.',
      'n:Pay records and any other evidence of income.',
      'n:Statements of every bank, investment and retirement account.',
      'n:Statements of every loan, credit card and other debt.',
      '[State the deadline and how the documents should be delivered.]',
    ]),
};

export const diligenceListTemplate: DocumentTemplate = {
  key: 'diligence-request-list', label: 'Due diligence request list', group: 'Discovery',
  practices: ['CORPORATE_TRANSACTIONS'], captioned: false,
  description: 'A due diligence request list by area.',
  defaultTitle: (data) => `Due diligence request list: ${caseName(data)}`,
  build: () =>
    sections([
      ['1. CORPORATE', 'n:[Charter documents, bylaws, minutes and capitalization table.]'],
      ['2. FINANCIAL', 'n:[Financial statements, budgets and debt instruments.]'],
      ['3. MATERIAL CONTRACTS', 'n:[Contracts above the materiality threshold, and those with change-of-control terms.]'],
      ['4. INTELLECTUAL PROPERTY', 'n:[Registered and unregistered rights, licenses in and out.]'],
      ['5. EMPLOYMENT', 'n:[Key employees, agreements, plans and disputes.]'],
      ['6. LITIGATION', 'n:[Pending and threatened claims, judgments and settlements.]'],
      ['7. [OTHER AREAS: tax, real estate, regulatory, privacy, insurance]', 'n:[List the requests for each further area.]'],
    ]),
};

export const diligenceMemoTemplate: DocumentTemplate = {
  key: 'diligence-memo', label: 'Due diligence memorandum', group: 'Other',
  practices: ['CORPORATE_TRANSACTIONS'], captioned: false,
  description: 'A memorandum of the diligence findings, the issues found and what is still outstanding.',
  defaultTitle: (data) => `Due diligence memorandum: ${caseName(data)}`,
  build: (data) => [
    ...memo(data, [
      ['SUMMARY', '[State the main findings and whether they affect the deal, in one paragraph.]'],
      ['SCOPE', '[State what was reviewed, the period covered and what was not reviewed.]'],
      ['ISSUES'],
    ]),
    heading(3, '[Issue], [area], [severity]'),
    paragraph('[Describe the issue, its consequence and the recommended response.]'),
    ...sections([['OUTSTANDING REQUESTS', 'n:[List each request not yet answered.]']]),
  ],
};

export const boardConsentTemplate: DocumentTemplate = {
  key: 'board-consent', label: 'Board consent approving the transaction', group: 'Agreements',
  practices: ['CORPORATE_TRANSACTIONS', 'CORPORATE'], captioned: false,
  description: 'A unanimous written consent of the board approving the transaction.',
  defaultTitle: fixed('ACTION BY UNANIMOUS WRITTEN CONSENT OF THE BOARD OF DIRECTORS'),
  build: () => [
    paragraph('The undersigned, being all of the directors of [company], a [state] corporation, adopt the following resolutions by written consent without a meeting:'),
    ...sections([
      ['APPROVAL OF THE AGREEMENT', 'RESOLVED, that [describe the agreement and the transaction] is approved in the form presented to the board.'],
      ['AUTHORIZATION OF OFFICERS', 'RESOLVED, that [the officers] are authorized to sign the agreement and every related document and to take every action needed to complete the transaction.'],
      ['GENERAL', 'RESOLVED, that every action already taken by the officers consistent with these resolutions is ratified.', '[State that this consent may be signed in counterparts and takes effect when all directors have signed.]'],
    ]),
    paragraph('______________________________ [Director]'),
    paragraph('______________________________ [Director]'),
  ],
};

export const portfolioReportTemplate: DocumentTemplate = {
  key: 'portfolio-report', label: 'Portfolio report', group: 'Other',
  practices: ['INTELLECTUAL_PROPERTY'], captioned: false,
  description: 'A report on the client’s trademarks, patents, copyrights and licenses.',
  defaultTitle: fixed('INTELLECTUAL PROPERTY PORTFOLIO REPORT'),
  build: () =>
    sections([
      ['TRADEMARKS', 'n:[List each mark, its registrations, status and next deadline.]'],
      ['PATENTS', 'n:[List each patent and application, its status and next deadline.]'],
      ['COPYRIGHTS AND OTHER ASSETS', 'n:[List registered works, domain names and trade secrets kept.]'],
      ['LICENSES', 'n:[List each license in and out, with its term and royalty.]'],
      ['FOR COUNSEL', '[State the risks, the upcoming deadlines and the actions recommended.]'],
    ]),
};

export const ceaseAndDesistTemplate: DocumentTemplate = {
  key: 'cease-and-desist', label: 'Cease-and-desist letter', group: 'Other',
  practices: ['INTELLECTUAL_PROPERTY'], captioned: false,
  description: 'A letter demanding that an infringement stop.',
  defaultTitle: fixed('CEASE AND DESIST'),
  build: (data) =>
    letter(data, [
      'We represent [our client], the owner of [the rights].',
      '[Describe the infringing conduct and when our client learned of it.]',
      '[State what must stop, what must be done, and the deadline for a written answer.]',
      'Nothing in this letter waives any of our client’s rights or remedies, all of which are reserved.',
    ]),
};

export const licenseSummaryTemplate: DocumentTemplate = {
  key: 'license-summary', label: 'License summary', group: 'Agreements',
  practices: ['INTELLECTUAL_PROPERTY'], captioned: false,
  description: 'A summary of a license’s grant, scope, royalties and term.',
  defaultTitle: fixed('LICENSE SUMMARY'),
  build: () =>
    sections([
      ['WHAT IS LICENSED', '[Name the licensor, the licensee and the rights licensed.]'],
      ['SCOPE', '[State the field, territory and exclusivity, and whether sublicensing is allowed.]'],
      ['ROYALTY AND REPORTS', '[State the royalty, the minimum payments and the reporting and audit terms.]'],
      ['TERM AND TERMINATION', '[State the term, the renewal and the grounds for termination.]'],
      ['FOR COUNSEL', '[State the risks and the terms to watch.]'],
    ]),
};

export const leaseAbstractTemplate: DocumentTemplate = {
  key: 'lease-abstract', label: 'Lease abstract', group: 'Agreements',
  practices: ['REAL_ESTATE'], captioned: false,
  description: 'An abstract of a lease’s term, rent, renewals and other terms.',
  defaultTitle: fixed('LEASE ABSTRACT'),
  build: () =>
    sections([
      ['TERM', '[State the premises, the parties, the commencement and expiration dates.]'],
      ['RENT', '[State the base rent, escalations, additional rent and security deposit.]'],
      ['RENEWAL', '[State each renewal option, its notice period and the rent that applies.]'],
      ['OTHER TERMS', '[State use, assignment, maintenance, insurance and default terms.]'],
      ['FOR COUNSEL', '[State the risks and the dates to diary.]'],
    ]),
};

export const closingMemoTemplate: DocumentTemplate = {
  key: 'closing-memo', label: 'Closing checklist memo', group: 'Agreements',
  practices: ['REAL_ESTATE'], captioned: false,
  description: 'A closing checklist of title requirements, deliveries, payoffs and signatures.',
  defaultTitle: fixed('CLOSING CHECKLIST'),
  build: (data) =>
    memo(data, [
      ['TITLE REQUIREMENTS', 'n:[List each requirement of the title commitment and who satisfies it.]'],
      ['DELIVERIES', 'n:[List each document to be delivered at closing and by whom.]'],
      ['PAYOFFS AND RELEASES', 'n:[List each lien to be paid off and the release to be recorded.]'],
      ['SIGNATURES', 'n:[List each signer, the documents each signs and any notarization.]'],
    ]),
};

export const titleObjectionTemplate: DocumentTemplate = {
  key: 'title-objection', label: 'Title objection letter', group: 'Other',
  practices: ['REAL_ESTATE'], captioned: false,
  description: 'A letter giving notice of objections to title.',
  defaultTitle: fixed('NOTICE OF TITLE OBJECTIONS'),
  build: (data) =>
    letter(data, [
      'Under [the section] of the purchase agreement, [the buyer] objects to the following matters shown in the title commitment:',
      'n:[Identify the exception by its number in the commitment and state the objection.]',
      '[State the date by which the seller must cure, and what happens if it does not.]',
    ]),
};

export const investigationReportTemplate: DocumentTemplate = {
  key: 'investigation-report', label: 'Investigation report', group: 'Other',
  practices: ['EMPLOYMENT'], captioned: false,
  description: 'A workplace investigation report: the complaint, the policy, the evidence and the conclusions.',
  defaultTitle: fixed('WORKPLACE INVESTIGATION REPORT'),
  build: () =>
    sections([
      ['THE COMPLAINT', '[State who complained, when, and what was alleged.]'],
      ['THE POLICY', '[Quote or summarize the policy the conduct is measured against.]'],
      ['STEPS TAKEN', 'n:[List each interview and each record reviewed, with dates.]'],
      ['WHAT EACH WITNESS SAID', 'n:[Summarize each witness’s account.]'],
      ['WHAT THE RECORDS SHOW', '[Summarize the documents, messages and other records.]'],
      ['CONCLUSIONS', '[State the findings on each allegation and the standard applied.]'],
    ]),
};

export const employmentSeparationTemplate: DocumentTemplate = {
  key: 'separation-agreement', label: 'Separation agreement', group: 'Agreements',
  practices: ['EMPLOYMENT'], captioned: false,
  description: 'An employee separation agreement with a general release.',
  defaultTitle: fixed('SEPARATION AGREEMENT AND GENERAL RELEASE'),
  build: () => [
    ...sections([
      ['1. SEPARATION', '[State the employee, the employer and the separation date.]'],
      ['2. SEPARATION PAY', '[State the payments and benefits and when they are paid.]'],
      ['3. GENERAL RELEASE', '[State the claims the employee releases and those that cannot be released.]'],
      ['4. REVIEW AND REVOCATION', '[State the time to consider the agreement and the period to revoke it.]'],
      ['5. CONFIDENTIALITY AND NON-DISPARAGEMENT', '[State the obligations of each party and their exceptions.]'],
      ['6. RETURN OF PROPERTY', '[State what property the employee returns and by when.]'],
    ]),
    signature('short'),
  ],
};

export const demandResponseTemplate: DocumentTemplate = {
  key: 'demand-response', label: 'Response to a demand letter', group: 'Other',
  practices: ['EMPLOYMENT'], captioned: false,
  description: 'A letter answering a demand letter.',
  defaultTitle: fixed('RESPONSE TO DEMAND'),
  build: (data) =>
    letter(data, [
      'We represent [our client] and write in response to your letter of [date].',
      '[State the client’s position on each claim in the letter.]',
      '[State any offer, or that the demand is declined, and how to reply.]',
      'This letter is written for settlement purposes and does not waive any right or defense.',
    ]),
};

export const redlineMemoTemplate: DocumentTemplate = {
  key: 'redline-memo', label: 'Redline cover memo', group: 'Agreements',
  practices: ['COMMERCIAL_CONTRACTS'], captioned: false,
  description: 'A cover memo for a redline: the changes made and the points still open.',
  defaultTitle: fixed('MEMORANDUM'),
  build: (data) =>
    memo(data, [
      ['CHANGES', 'n:[Describe each change in the redline and why it was made.]'],
      ['OPEN POINTS', 'n:[List each point still to be agreed, with our position.]'],
    ]),
};

export const contractSummaryTemplate: DocumentTemplate = {
  key: 'contract-summary', label: 'Contract summary', group: 'Agreements',
  practices: ['COMMERCIAL_CONTRACTS'], captioned: false,
  description: 'A summary of a contract’s term, key terms and obligations.',
  defaultTitle: fixed('CONTRACT SUMMARY'),
  build: () =>
    sections([
      ['TERM AND RENEWAL', '[State the parties, the effective date, the term and how it renews or ends.]'],
      ['KEY TERMS', '[State price, payment, liability caps, indemnities and governing law.]'],
      ['OBLIGATIONS', 'n:[List each party’s main obligations and deadlines.]'],
      ['FOR COUNSEL', '[State the risks and the terms to watch.]'],
    ]),
};

export const renewalNoticeTemplate: DocumentTemplate = {
  key: 'renewal-notice', label: 'Notice of non-renewal', group: 'Agreements',
  practices: ['COMMERCIAL_CONTRACTS'], captioned: false,
  description: 'A letter giving notice that a contract will not be renewed.',
  defaultTitle: fixed('NOTICE OF NON-RENEWAL'),
  build: (data) =>
    letter(data, [
      'Under [the section] of [the agreement] dated [date], [our client] gives notice that it will not renew the agreement, which will expire on [expiration date].',
      '[State any obligations that continue after expiration and how the transition will be handled.]',
    ]),
};

export const ownerConsentTemplate: DocumentTemplate = {
  key: 'owner-consent', label: 'Written consent of the owners', group: 'Agreements',
  practices: ['CORPORATE'], captioned: false,
  description: 'A written consent of the shareholders or members, without a meeting.',
  defaultTitle: fixed('ACTION BY WRITTEN CONSENT OF THE [SHAREHOLDERS / MEMBERS]'),
  build: () => [
    paragraph('The undersigned, holding [the required share of the votes] of [company], adopt the following by written consent without a meeting:'),
    ...sections([
      ['RESOLUTIONS', 'n:RESOLVED, that [state the action approved].'],
      ['NOTICE', '[State that prompt notice of this action will be given to the owners who did not sign.]'],
    ]),
    paragraph('______________________________ [Owner]'),
  ],
};

export const annualMinutesTemplate: DocumentTemplate = {
  key: 'annual-minutes', label: 'Minutes of the annual meeting', group: 'Agreements',
  practices: ['CORPORATE'], captioned: false,
  description: 'Minutes of the annual meeting: attendance, elections, business and adjournment.',
  defaultTitle: fixed('MINUTES OF THE ANNUAL MEETING'),
  build: () => [
    ...sections([
      ['ATTENDANCE AND QUORUM', '[State the date, time and place, who attended and that a quorum was present.]'],
      ['CHAIR AND SECRETARY', '[State who chaired the meeting and who recorded the minutes.]'],
      ['ELECTIONS', '[State who was elected and the votes cast.]'],
      ['BUSINESS', 'n:[Describe each matter considered and the action taken.]'],
      ['ADJOURNMENT', '[State when the meeting was adjourned.]'],
    ]),
    paragraph('______________________________ [Secretary]'),
  ],
};
