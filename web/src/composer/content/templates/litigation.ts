// Templates for court filings: pleadings, motions and briefs, declarations, discovery, notices
// and orders. Their bodies are filled from the case where it has the facts, and otherwise hold
// bracketed prompts that the review panel counts until the drafter replaces them.
import {
  briefBody, centred, certificateOfService, countNumeral, discoverySet, heading, juryDemand,
  numbered, paragraph, partiesWithRole, partyName, representing, signature, tableOfAuthorities,
  tableOfContents,
} from '../blocks';
import type { TemplateCaseData, TemplateDisclosures } from '../caseData';
import type { DocNode } from '../document';
import { caseName, fixed, side, type DocumentTemplate } from './template';

const SIGNATURE_LINE = '______________________________';

function partyParagraphs(data: TemplateCaseData): DocNode[] {
  const rows = [
    ...data.parties.filter((party) => party.role === 'PLAINTIFF'),
    ...data.parties.filter((party) => party.role === 'DEFENDANT'),
  ];
  if (rows.length === 0) return [numbered('[Identify each party: its name, its form, and where it resides or is organized.]')];
  return rows.map((party) => {
    const role = party.role === 'PLAINTIFF' ? 'Plaintiff' : 'Defendant';
    return numbered(
      party.kind === 'INDIVIDUAL'
        ? `${role} ${party.name} is an individual residing in [state].`
        : `${role} ${party.name} is [form of entity and state of organization] with its principal place of business in [city, state].`,
    );
  });
}

function countSections(data: TemplateCaseData): DocNode[] {
  if (data.counts.length === 0) return [centred('COUNT I — [CLAIM]'), numbered('[Allege each element.]')];
  return [...data.counts]
    .sort((a, b) => a.number - b.number)
    .flatMap((count) => [
      centred(`COUNT ${countNumeral(count.number)} — ${count.title.toUpperCase()}`),
      ...(count.against.length > 0 ? [paragraph(`(Against ${count.against.join(', ')})`, { align: 'center' })] : []),
      numbered('Plaintiff incorporates the preceding paragraphs as if fully set out here.'),
      ...count.elements.map((element) => numbered(`[${element.title}: ${element.statement}]`)),
    ]);
}

function complaint(data: TemplateCaseData): DocNode[] {
  const plaintiff = data.representingSide === 'Plaintiff' ? partyName(data, 'PLAINTIFF') : '[Plaintiff]';
  return [
    paragraph(`${plaintiff}, through its undersigned counsel, alleges as follows:`),
    heading(2, 'PRELIMINARY STATEMENT'),
    numbered('[Summarize the case in a few sentences: who did what, and what relief is sought.]'),
    heading(2, 'PARTIES'),
    ...partyParagraphs(data),
    heading(2, 'JURISDICTION AND VENUE'),
    numbered('[State the basis of the Court’s subject-matter jurisdiction, citing the statute.]'),
    numbered('[State why venue is proper in this district and why the Court has personal jurisdiction.]'),
    heading(2, 'FACTUAL ALLEGATIONS'),
    numbered('[Allege the facts in order, one fact to a paragraph.]'),
    ...countSections(data),
    heading(2, 'PRAYER FOR RELIEF'),
    paragraph('WHEREFORE, Plaintiff respectfully requests that the Court enter judgment in its favor and award:'),
    paragraph('[List the relief sought: damages, interest, costs, fees and any other relief.]', { indent: 1 }),
    ...juryDemand(data),
    signature('full'),
  ];
}

function answer(data: TemplateCaseData): DocNode[] {
  const responses = data.complaint.length > 0
    ? data.complaint.map((row) =>
        numbered(`Answering paragraph ${row.number}: [admit / deny / lacks knowledge or information sufficient to form a belief].`))
    : [numbered('[Respond to each numbered paragraph of the complaint in turn.]')];
  return [
    paragraph('[Name the answering party and the pleading it answers.]'),
    heading(2, 'RESPONSES TO THE ALLEGATIONS'),
    ...responses,
    numbered('Every allegation not expressly admitted above is denied.'),
    heading(2, 'AFFIRMATIVE DEFENSES'),
    heading(3, 'FIRST DEFENSE'),
    paragraph('[State the defense and the facts that support it.]'),
    heading(2, 'PRAYER FOR RELIEF'),
    paragraph('[State the relief requested: dismissal with prejudice, costs and any other relief.]'),
    ...juryDemand(data),
    signature('full'),
    ...certificateOfService(),
  ];
}

function declaration(): DocNode[] {
  return [
    paragraph('I, [full name], declare as follows:'),
    numbered('I am over eighteen years of age and competent to make this declaration. I have personal knowledge of the facts stated in it.'),
    numbered('[State each fact within your personal knowledge in its own numbered paragraph.]'),
    paragraph('I declare under penalty of perjury under the laws of the United States of America that the foregoing is true and correct.'),
    paragraph('Executed on [date] at [city, state].'),
    paragraph(SIGNATURE_LINE),
    paragraph('[Full name]'),
  ];
}

function affidavit(): DocNode[] {
  return [
    paragraph('STATE OF [STATE] )'),
    paragraph('                           ) ss.'),
    paragraph('COUNTY OF [COUNTY] )'),
    paragraph('[Full name], being first duly sworn, deposes and says:'),
    numbered('[State each fact within the affiant’s personal knowledge in its own numbered paragraph.]'),
    paragraph('FURTHER AFFIANT SAYETH NAUGHT.'),
    paragraph(SIGNATURE_LINE),
    paragraph('[Full name]'),
    paragraph('Subscribed and sworn to before me on [date].'),
    paragraph(SIGNATURE_LINE),
    paragraph('Notary Public'),
    paragraph('My commission expires: [date]'),
  ];
}

function plural(n: number, one: string, many: string): string {
  return n === 1 ? one : many;
}

function present(value: string | null | undefined): string | null {
  const trimmed = value?.trim() ?? '';
  return trimmed === '' ? null : trimmed;
}

function peopleSection(who: string, disclosures: TemplateDisclosures | undefined): DocNode[] {
  const people = disclosures?.people ?? [];
  const awaiting = disclosures?.peopleAwaiting ?? 0;
  return [
    heading(2, 'A. INDIVIDUALS LIKELY TO HAVE DISCOVERABLE INFORMATION'),
    ...(people.length > 0
      ? people.map((person) =>
          numbered(`${person.name}, ${present(person.contact) ?? '[contact information]'}. Subjects: ${present(person.subjects) ?? '[subjects to be stated]'}.`))
      : [numbered('[List each individual likely to have discoverable information, with contact details and the subjects of that information.]')]),
    ...(awaiting > 0
      ? [paragraph(`[${awaiting} more ${plural(awaiting, 'person is', 'people are')} awaiting attorney approval in Quorvane and not listed here.]`)]
      : []),
    numbered(`Any individual identified in the disclosures, discovery responses or filings of any other party, whom ${who} may use to support its claims or defenses.`),
  ];
}

function documentsSection(who: string, disclosures: TemplateDisclosures | undefined): DocNode[] {
  const documents = disclosures?.documents ?? [];
  return [
    heading(2, 'B. DOCUMENTS, ELECTRONICALLY STORED INFORMATION AND TANGIBLE THINGS'),
    ...(documents.length > 0
      ? documents.map((row) => {
          const bates = present(row.bates);
          const where = bates ? `, produced at ${bates}.` : ', to be produced.';
          return numbered(`${row.category}: ${row.count} ${plural(row.count, 'document', 'documents')}${where}`);
        })
      : [numbered('[Describe by category and location the documents and things that may be used to support the claims or defenses.]')]),
    numbered(`${who} withholds documents protected by the attorney–client privilege or the work-product doctrine and will describe them in a privilege log.`),
  ];
}

function damagesSection(disclosures: TemplateDisclosures | undefined): DocNode[] {
  const damages = disclosures?.damages ?? [];
  const awaiting = disclosures?.damagesAwaiting ?? 0;
  return [
    heading(2, 'C. COMPUTATION OF DAMAGES'),
    ...(damages.length > 0
      ? damages.map((row) => {
          const computation = present(row.computation);
          const support = present(row.support);
          return numbered(
            [
              `${row.category}: ${row.amount}.`,
              present(row.theory),
              computation ? `Computation: ${computation}.` : null,
              support ? `Supporting documents: ${support}.` : null,
            ].filter((part) => part !== null).join(' '),
          );
        })
      : [numbered('[State each category of damages claimed, its amount, and how it is computed.]')]),
    ...(awaiting > 0
      ? [paragraph(`[${awaiting} damages ${plural(awaiting, 'item awaits', 'items await')} attorney approval in Quorvane and ${plural(awaiting, 'is', 'are')} not included.]`)]
      : []),
  ];
}

function insuranceSection(who: string, disclosures: TemplateDisclosures | undefined): DocNode[] {
  const insurance = disclosures?.insurance ?? [];
  const located = insurance.filter((row) => row.status === 'LOCATED');
  let body: DocNode[];
  if (located.length > 0) {
    body = located.map((row) => {
      const party = present(row.party);
      return numbered(`${row.description}${party ? ` (${party})` : ''}, which will be made available for inspection and copying.`);
    });
  } else if (insurance.length > 0 && insurance.every((row) => row.status === 'DOES_NOT_EXIST')) {
    // Only a search that found nothing supports the statement; an empty list proves nothing.
    body = [numbered(`${who} is not aware of any insurance agreement under which an insurer may be liable to satisfy all or part of a possible judgment in this action.`)];
  } else {
    body = [numbered('[Identify any insurance agreement under which an insurer may be liable to satisfy all or part of a possible judgment.]')];
  }
  return [heading(2, 'D. INSURANCE AGREEMENTS'), ...body];
}

function initialDisclosures(data: TemplateCaseData): DocNode[] {
  const who = representing(data, '[Party]');
  const disclosures = data.disclosures;
  const rule = present(disclosures?.rule) ?? '[the applicable rule of civil procedure]';
  return [
    paragraph(`${who} makes the following initial disclosures under ${rule}, based on the information reasonably available to it at this time.`),
    ...peopleSection(who, disclosures),
    ...documentsSection(who, disclosures),
    ...damagesSection(disclosures),
    ...insuranceSection(who, disclosures),
    heading(2, 'RESERVATION'),
    paragraph(`${who} reserves the right to supplement or amend these disclosures as its investigation and discovery continue.`),
    signature('full'),
    centred('CERTIFICATE OF SERVICE'),
    paragraph('[State the date and the manner in which these disclosures were served on each party.]'),
    signature('short'),
  ];
}

function discoveryResponse(): DocNode[] {
  return [
    paragraph('[Name the responding party and the requests it responds to.]'),
    heading(2, 'GENERAL OBJECTIONS'),
    paragraph('[State any objection that applies to every request.]'),
    heading(2, 'RESPONSES'),
    heading(3, 'REQUEST NO. 1:'),
    paragraph('[Restate the request.]'),
    heading(3, 'RESPONSE:'),
    paragraph('[Response.]'),
    signature('full'),
    ...certificateOfService(),
  ];
}

function settlement(data: TemplateCaseData): DocNode[] {
  const names = [...partiesWithRole(data, 'PLAINTIFF'), ...partiesWithRole(data, 'DEFENDANT')];
  const parties = names.length > 0 ? names.join(', ') : '[the parties]';
  return [
    heading(1, 'SETTLEMENT AGREEMENT AND RELEASE'),
    paragraph(`This Settlement Agreement and Release is made between ${parties} (together, the “Parties”).`),
    heading(2, 'RECITALS'),
    paragraph(`The Parties are parties to ${caseName(data)}. They wish to resolve every claim between them without further litigation, on the terms below.`),
    heading(2, 'TERMS'),
    numbered('Payment. [State the amount, who pays it, and when and how it is paid.]'),
    numbered('Release. [State who releases whom, and the claims released.]'),
    numbered('Dismissal. [State how and when the action will be dismissed, and who bears costs and fees.]'),
    numbered('No admission. This Agreement is a compromise of disputed claims and is not an admission of liability by any Party.'),
    numbered('Confidentiality. [State what must be kept confidential, and any exceptions.]'),
    numbered('Entire agreement. This Agreement is the entire agreement of the Parties on its subject and may be changed only in a writing signed by all of them.'),
    heading(2, 'SIGNATURES'),
    paragraph(`${SIGNATURE_LINE} [Party]`),
    paragraph(`${SIGNATURE_LINE} [Party]`),
  ];
}

/** The court filings, in catalogue order (the practice-area templates sit among them). */
export const complaintTemplate: DocumentTemplate = {
  key: 'complaint', label: 'Complaint', group: 'Pleadings', practices: ['LITIGATION'], captioned: true,
  description: 'Parties, jurisdiction, facts and one count per claim in the matter, with its elements as prompts.',
  defaultTitle: fixed('COMPLAINT'), build: complaint,
};

export const answerTemplate: DocumentTemplate = {
  key: 'answer', label: 'Answer', group: 'Pleadings', practices: ['LITIGATION'], captioned: true,
  description: 'A response to each paragraph of the complaint, affirmative defenses and a prayer for relief.',
  defaultTitle: fixed('ANSWER AND AFFIRMATIVE DEFENSES'), build: answer,
};

export const motionTemplate: DocumentTemplate = {
  key: 'motion', label: 'Motion', group: 'Motions and briefs', captioned: true,
  description: 'A motion with its conferral certificate and a supporting brief.',
  defaultTitle: (data) => `${side(data)}'S MOTION FOR [RELIEF]`,
  build: (data) => [
    paragraph(`${representing(data, '[Moving party]')} moves for [relief], and in support states as follows:`),
    heading(2, 'CERTIFICATION OF CONFERRAL'),
    paragraph('[State when and how counsel conferred with opposing counsel, and the result.]'),
    ...briefBody('[State what is asked for and why, in one paragraph.]'),
  ],
};

export const oppositionTemplate: DocumentTemplate = {
  key: 'opposition', label: 'Opposition', group: 'Motions and briefs', captioned: true,
  description: 'A response in opposition to a motion, with argument headings.',
  defaultTitle: (data) => `${side(data)}'S RESPONSE IN OPPOSITION TO [MOTION]`,
  build: () => briefBody('[State why the motion should be denied, in one paragraph.]'),
};

export const replyTemplate: DocumentTemplate = {
  key: 'reply', label: 'Reply', group: 'Motions and briefs', captioned: true,
  description: 'A reply in support of a motion.',
  defaultTitle: (data) => `${side(data)}'S REPLY IN SUPPORT OF [MOTION]`,
  build: () => [
    heading(2, 'INTRODUCTION'),
    paragraph('[State in one paragraph why the opposition does not defeat the motion.]'),
    heading(2, 'ARGUMENT'),
    heading(3, 'A. [Reply point]'),
    paragraph('[Argument.]'),
    heading(2, 'CONCLUSION'),
    paragraph('[State the relief requested.]'),
    signature('full'),
    ...certificateOfService(),
  ],
};

export const briefTemplate: DocumentTemplate = {
  key: 'brief', label: 'Brief', group: 'Motions and briefs', captioned: true,
  description: 'A brief with tables of contents and authorities, issues, facts and argument.',
  defaultTitle: fixed('[TITLE OF BRIEF]'),
  build: () => [
    tableOfContents(),
    tableOfAuthorities(),
    heading(2, 'STATEMENT OF THE ISSUES'),
    numbered('[State each issue presented as a question.]'),
    heading(2, 'STATEMENT OF FACTS'),
    paragraph('[State the facts, citing the record.]'),
    heading(2, 'SUMMARY OF ARGUMENT'),
    paragraph('[Summarize the argument in a few paragraphs.]'),
    ...briefBody(),
  ],
};

export const memorandumTemplate: DocumentTemplate = {
  key: 'memorandum', label: 'Memorandum', group: 'Motions and briefs', captioned: true,
  description: 'A memorandum of law in support of a motion.',
  defaultTitle: fixed('MEMORANDUM OF LAW IN SUPPORT OF [MOTION]'),
  build: () => briefBody('[State what the motion asks for and why it should be granted, in one paragraph.]'),
};

export const declarationTemplate: DocumentTemplate = {
  key: 'declaration', label: 'Declaration', group: 'Evidence', captioned: true,
  description: 'A declaration under penalty of perjury, in numbered paragraphs.',
  defaultTitle: fixed('DECLARATION OF [NAME]'), build: declaration,
};

export const affidavitTemplate: DocumentTemplate = {
  key: 'affidavit', label: 'Affidavit', group: 'Evidence', captioned: true,
  description: 'A sworn affidavit with venue, numbered paragraphs and a notary jurat.',
  defaultTitle: fixed('AFFIDAVIT OF [NAME]'), build: affidavit,
};

export const interrogatoriesTemplate: DocumentTemplate = {
  key: 'interrogatories', label: 'Interrogatories', group: 'Discovery', practices: ['LITIGATION'], captioned: true,
  description: 'A first set of interrogatories with definitions and instructions.',
  defaultTitle: (data) => `${side(data)}'S FIRST SET OF INTERROGATORIES`,
  build: (data) => discoverySet(data, 'Federal Rules of Civil Procedure 26 and 33', 'INTERROGATORY', 'Interrogatory.', 3),
};

export const productionTemplate: DocumentTemplate = {
  key: 'requests-for-production', label: 'Requests for production', group: 'Discovery', practices: ['LITIGATION'], captioned: true,
  description: 'First requests for production of documents with definitions and instructions.',
  defaultTitle: (data) => `${side(data)}'S FIRST REQUESTS FOR PRODUCTION OF DOCUMENTS`,
  build: (data) => discoverySet(data, 'Federal Rules of Civil Procedure 26 and 34', 'REQUEST FOR PRODUCTION', 'All documents concerning …', 3),
};

export const admissionTemplate: DocumentTemplate = {
  key: 'requests-for-admission', label: 'Requests for admission', group: 'Discovery', practices: ['LITIGATION'], captioned: true,
  description: 'First requests for admission with definitions and instructions.',
  defaultTitle: (data) => `${side(data)}'S FIRST REQUESTS FOR ADMISSION`,
  build: (data) => discoverySet(data, 'Federal Rules of Civil Procedure 26 and 36', 'REQUEST FOR ADMISSION', 'Admit that …', 3),
};

export const discoveryRequestTemplate: DocumentTemplate = {
  key: 'discovery-request', label: 'Discovery request (other)', group: 'Discovery', practices: ['LITIGATION'], captioned: true,
  description: 'Any other discovery request, under the rules you name.',
  defaultTitle: fixed('[TITLE OF DISCOVERY REQUEST]'),
  build: (data) => discoverySet(data, '[the applicable rules]', 'REQUEST', 'Request.', 2),
};

export const initialDisclosuresTemplate: DocumentTemplate = {
  key: 'initial-disclosures', label: 'Initial disclosures', group: 'Discovery', practices: ['LITIGATION'], captioned: true,
  description: 'Initial disclosures filled from the matter’s approved people, documents, damages and insurance.',
  defaultTitle: (data) => `${side(data)}'S INITIAL DISCLOSURES`, build: initialDisclosures,
};

export const discoveryResponseTemplate: DocumentTemplate = {
  key: 'discovery-response', label: 'Discovery response', group: 'Discovery', practices: ['LITIGATION'], captioned: true,
  description: 'Objections and responses to discovery requests.',
  defaultTitle: (data) => `${side(data)}'S RESPONSES TO [REQUESTS]`, build: discoveryResponse,
};

export const noticeTemplate: DocumentTemplate = {
  key: 'notice', label: 'Notice', group: 'Other', captioned: true,
  description: 'A notice to the court and the parties.',
  defaultTitle: fixed('NOTICE OF [SUBJECT]'),
  build: () => [
    paragraph('PLEASE TAKE NOTICE that [state what is noticed, and when and where it takes place].'),
    signature('full'),
    ...certificateOfService(),
  ],
};

export const proposedOrderTemplate: DocumentTemplate = {
  key: 'proposed-order', label: 'Proposed order', group: 'Other', captioned: true,
  description: 'A proposed order granting a motion, for the judge’s signature.',
  defaultTitle: fixed('[PROPOSED] ORDER GRANTING [MOTION]'),
  build: () => [
    paragraph('This matter comes before the Court on [the motion]. Having considered the motion, the papers filed and the arguments of counsel, the Court orders as follows:'),
    numbered('The motion is GRANTED.'),
    numbered('[State any further terms of the order.]'),
    paragraph('DATED: ____________________'),
    paragraph('BY THE COURT:'),
    paragraph(SIGNATURE_LINE),
    paragraph('United States District Judge'),
  ],
};

export const settlementTemplate: DocumentTemplate = {
  key: 'settlement', label: 'Settlement agreement', group: 'Other', captioned: false,
  description: 'Settlement agreement and release. No caption.',
  defaultTitle: fixed('SETTLEMENT AGREEMENT AND RELEASE'), build: settlement,
};

export const customTemplate: DocumentTemplate = {
  key: 'custom', label: 'Custom document', group: 'Other', captioned: true,
  description: 'A caption and a blank page.',
  defaultTitle: fixed('[TITLE]'),
  build: () => [paragraph(''), signature('full')],
};
