import { describe, expect, it } from 'vitest';
import { PracticeArea } from '../../../service/contract';
import { BLOCK_ID_PATTERN } from '../blockId';
import { EMPTY_TEMPLATE_CASE, type TemplateCaseData } from '../caseData';
import { BLOCK_ID_KINDS, type ComposerDoc, type DocNode } from '../document';
import { draftingPrompts, plainText } from '../text';
import { TEMPLATES, TEMPLATE_GROUPS, newDocument, templateByKey, templatesFor } from '.';

const FULL_CASE: TemplateCaseData = {
  matterName: 'Harbor Freight Lines v. Castellan Logistics',
  parties: [
    { name: 'Harbor Freight Lines, Inc.', role: 'PLAINTIFF', kind: 'ENTITY' },
    { name: 'Castellan Logistics LLC', role: 'DEFENDANT', kind: 'ENTITY' },
    { name: 'Dana Whitcombe', role: 'DEFENDANT', kind: 'INDIVIDUAL' },
    { name: 'Orrin Pike', role: 'DEFENDANT', kind: 'INDIVIDUAL' },
    { name: 'Ledger Bank', role: 'NON_PARTY', kind: 'ENTITY' },
  ],
  counts: [
    { number: 16, title: 'Unjust enrichment', claimText: '', against: [], elements: [] },
    {
      number: 4,
      title: 'Breach of contract',
      claimText: 'Castellan broke the haulage agreement.',
      against: ['Castellan Logistics LLC', 'Dana Whitcombe'],
      elements: [
        { title: 'Contract', statement: 'A valid contract existed.' },
        { title: 'Breach', statement: 'Defendant failed to perform.' },
      ],
    },
  ],
  complaint: [{ number: 1 }, { number: 2 }, { number: 3 }],
  juryDemand: true,
  representingSide: 'Plaintiff',
  disclosures: {
    rule: 'Federal Rule of Civil Procedure 26(a)(1)',
    people: [
      { name: 'Mara Quill', contact: 'c/o counsel', subjects: 'the haulage agreement' },
      { name: 'Tom Ardent', contact: '', subjects: '' },
    ],
    peopleAwaiting: 2,
    documents: [
      { category: 'Contracts', count: 1, bates: 'HFL-0001–HFL-0040' },
      { category: 'Invoices', count: 12, bates: null },
    ],
    damages: [
      { category: 'Lost profits', amount: '$120,000.00', theory: 'Lost haulage revenue.', computation: 'Rate times lost loads', support: 'HFL-0100' },
    ],
    damagesAwaiting: 1,
    insurance: [
      { description: 'Commercial general liability policy', party: 'Castellan Logistics LLC', status: 'LOCATED' },
      { description: 'Umbrella policy', party: null, status: 'SEARCHING' },
    ],
  },
};

function texts(doc: ComposerDoc): string[] {
  return doc.content.map((block) => plainText(block));
}

function allBlockIds(doc: ComposerDoc): string[] {
  return doc.content.filter((block) => BLOCK_ID_KINDS.has(block.type)).map((block) => String(block.attrs?.['blockId']));
}

function build(key: string, data: TemplateCaseData, area: PracticeArea = 'LITIGATION'): ComposerDoc {
  const template = templateByKey(key, area);
  if (!template) throw new Error(`no template ${key}`);
  return newDocument(template, data);
}

function numberedTexts(doc: ComposerDoc): string[] {
  return doc.content.filter((block) => block.attrs?.['numbered'] === true).map((block) => plainText(block));
}

describe('the template catalogue', () => {
  it('holds 42 templates in six groups, unique within every practice area', () => {
    expect(TEMPLATES).toHaveLength(42);
    expect(TEMPLATES.every((template) => TEMPLATE_GROUPS.includes(template.group))).toBe(true);
    expect(TEMPLATES.every((template) => template.description.trim() !== '')).toBe(true);
    for (const area of PracticeArea.options) {
      const keys = templatesFor(area).map((template) => template.key);
      expect(new Set(keys).size, area).toBe(keys.length);
    }
  });

  it.each([
    ['LITIGATION', 19],
    ['CRIMINAL_DEFENSE', 14],
    ['FAMILY', 14],
    ['CORPORATE_TRANSACTIONS', 14],
    ['CORPORATE', 14],
    ['INTELLECTUAL_PROPERTY', 14],
    ['REAL_ESTATE', 14],
    ['EMPLOYMENT', 14],
    ['COMMERCIAL_CONTRACTS', 14],
  ] as const)('offers a %s case its templates in catalogue order', (area, count) => {
    const offered = templatesFor(area);
    expect(offered).toHaveLength(count);
    const order = offered.map((template) => TEMPLATES.indexOf(template));
    expect(order).toEqual([...order].sort((a, b) => a - b));
    expect(offered.every((template) => !template.practices || template.practices.includes(area))).toBe(true);
    expect(offered.at(-1)?.key).toBe('custom');
  });

  it('finds "separation-agreement" by the case’s practice area', () => {
    expect(templateByKey('separation-agreement', 'FAMILY')?.defaultTitle(EMPTY_TEMPLATE_CASE)).toBe('SEPARATION AGREEMENT');
    expect(templateByKey('separation-agreement', 'EMPLOYMENT')?.defaultTitle(EMPTY_TEMPLATE_CASE)).toBe('SEPARATION AGREEMENT AND GENERAL RELEASE');
    expect(templateByKey('separation-agreement', 'LITIGATION')).toBeNull();
    expect(templateByKey('complaint', 'FAMILY')).toBeNull();
    expect(templateByKey('board-consent', 'CORPORATE')?.key).toBe('board-consent');
  });

  it.each(TEMPLATES.map((template) => [template.key, template.practices?.[0] ?? 'LITIGATION', template] as const))(
    'builds %s for an empty case and a full one with fresh block ids',
    (_key, _area, template) => {
      for (const data of [EMPTY_TEMPLATE_CASE, FULL_CASE]) {
        const first = newDocument(template, data);
        const second = newDocument(template, data);
        expect(first.type).toBe('doc');
        expect(first.content[0]?.type === 'caption').toBe(template.captioned);
        expect(first.content.length).toBeGreaterThan(template.captioned ? 1 : 0);
        const ids = allBlockIds(first);
        expect(ids.length).toBe(first.content.length);
        for (const id of ids) expect(id).toMatch(BLOCK_ID_PATTERN);
        expect(new Set([...ids, ...allBlockIds(second)]).size).toBe(ids.length * 2);
        expect(template.defaultTitle(data).trim()).not.toBe('');
      }
    },
  );

  it.each([
    ['motion', EMPTY_TEMPLATE_CASE, "[PARTY]'S MOTION FOR [RELIEF]"],
    ['motion', FULL_CASE, "PLAINTIFF'S MOTION FOR [RELIEF]"],
    ['opposition', { ...EMPTY_TEMPLATE_CASE, representingSide: 'Defendant' }, "DEFENDANT'S RESPONSE IN OPPOSITION TO [MOTION]"],
    ['initial-disclosures', FULL_CASE, "PLAINTIFF'S INITIAL DISCLOSURES"],
    ['complaint', FULL_CASE, 'COMPLAINT'],
  ] as const)('titles %s', (key, data, title) => {
    expect(templateByKey(key, 'LITIGATION')?.defaultTitle(data)).toBe(title);
  });

  it('titles letters by the case', () => {
    expect(templateByKey('criminal-discovery-request', 'CRIMINAL_DEFENSE')?.defaultTitle(FULL_CASE))
      .toBe('Request for discovery: Harbor Freight Lines v. Castellan Logistics');
    expect(templateByKey('diligence-memo', 'CORPORATE_TRANSACTIONS')?.defaultTitle(FULL_CASE))
      .toBe('Due diligence memorandum: Harbor Freight Lines v. Castellan Logistics');
  });
});

describe('the complaint', () => {
  it('with no counts has the one "COUNT I — [CLAIM]" heading', () => {
    const lines = texts(build('complaint', EMPTY_TEMPLATE_CASE));
    expect(lines.filter((line) => line.startsWith('COUNT'))).toEqual(['COUNT I — [CLAIM]']);
    expect(lines).toContain('[Allege each element.]');
    expect(lines[1]).toBe('[Plaintiff], through its undersigned counsel, alleges as follows:');
    expect(lines).not.toContain('JURY DEMAND');
  });

  it('heads count 4 with IV and count 16 with its digits, in count order, with elements as prompts', () => {
    const doc = build('complaint', FULL_CASE);
    const lines = texts(doc);
    expect(lines.filter((line) => line.startsWith('COUNT'))).toEqual(['COUNT IV — BREACH OF CONTRACT', 'COUNT 16 — UNJUST ENRICHMENT']);
    const count = lines.indexOf('COUNT IV — BREACH OF CONTRACT');
    expect(lines.slice(count + 1, count + 5)).toEqual([
      '(Against Castellan Logistics LLC, Dana Whitcombe)',
      'Plaintiff incorporates the preceding paragraphs as if fully set out here.',
      '[Contract: A valid contract existed.]',
      '[Breach: Defendant failed to perform.]',
    ]);
    const heading = doc.content[count + 1]!;
    expect(doc.content[count]?.attrs).toMatchObject({ level: 2, textAlign: 'center' });
    expect(heading.attrs).toMatchObject({ textAlign: 'center' });
    expect(lines).toContain('JURY DEMAND');
    expect(lines).toContain('Plaintiff demands a trial by jury on all issues so triable.');
    expect(doc.content.at(-1)?.attrs).toMatchObject({ variant: 'full', dated: true });
  });

  it('names the parties, plaintiffs first, and the plaintiffs by their own name', () => {
    const lines = numberedTexts(build('complaint', FULL_CASE));
    expect(lines.slice(1, 5)).toEqual([
      'Plaintiff Harbor Freight Lines, Inc. is [form of entity and state of organization] with its principal place of business in [city, state].',
      'Defendant Castellan Logistics LLC is [form of entity and state of organization] with its principal place of business in [city, state].',
      'Defendant Dana Whitcombe is an individual residing in [state].',
      'Defendant Orrin Pike is an individual residing in [state].',
    ]);
    expect(texts(build('complaint', FULL_CASE))[1]).toBe('Harbor Freight Lines, Inc., through its undersigned counsel, alleges as follows:');
  });
});

describe('the discovery sets', () => {
  it.each([
    ['interrogatories', 'Federal Rules of Civil Procedure 26 and 33', 'INTERROGATORIES', 'INTERROGATORY', '[Interrogatory.]', 3],
    ['requests-for-production', 'Federal Rules of Civil Procedure 26 and 34', 'REQUESTS FOR PRODUCTION', 'REQUEST FOR PRODUCTION', '[All documents concerning …]', 3],
    ['requests-for-admission', 'Federal Rules of Civil Procedure 26 and 36', 'REQUESTS FOR ADMISSION', 'REQUEST FOR ADMISSION', '[Admit that …]', 3],
    ['discovery-request', '[the applicable rules]', 'REQUESTS', 'REQUEST', '[Request.]', 2],
  ])('%s serves the other side with its numbered items', (key, rule, heading, item, prompt, count) => {
    const lines = texts(build(key, FULL_CASE));
    // Three defendants are named by the first, "et al.", wherever the defendants are meant.
    expect(lines[1]).toBe(`Plaintiff, under ${rule}, serves the following on Castellan Logistics LLC, et al., to be answered within thirty days of service.`);
    expect(lines).toContain('“You” and “Your” mean Castellan Logistics LLC, et al. and anyone acting on their behalf.');
    expect(lines).toContain('“Document” has the full meaning given in Federal Rule of Civil Procedure 34(a)(1)(A).');
    expect(lines).toContain(heading);
    const items = lines.filter((line) => line.startsWith(`${item} NO. `));
    expect(items).toEqual(Array.from({ length: count }, (_, i) => `${item} NO. ${i + 1}:`));
    expect(lines.filter((line) => line === prompt)).toHaveLength(count);
    expect(lines).toContain('CERTIFICATE OF SERVICE');
  });

  it('serves the plaintiffs when the firm is not the plaintiff’s, and names an unknown side', () => {
    const lines = texts(build('interrogatories', EMPTY_TEMPLATE_CASE));
    expect(lines[1]).toBe('[Serving party], under Federal Rules of Civil Procedure 26 and 33, serves the following on Plaintiff, to be answered within thirty days of service.');
  });
});

describe('the initial disclosures', () => {
  it('list the approved people, documents, damages and insurance, and say what awaits approval', () => {
    const lines = texts(build('initial-disclosures', FULL_CASE));
    expect(lines).toEqual(expect.arrayContaining([
      'Mara Quill, c/o counsel. Subjects: the haulage agreement.',
      'Tom Ardent, [contact information]. Subjects: [subjects to be stated].',
      '[2 more people are awaiting attorney approval in Quorvane and not listed here.]',
      'Contracts: 1 document, produced at HFL-0001–HFL-0040.',
      'Invoices: 12 documents, to be produced.',
      'Lost profits: $120,000.00. Lost haulage revenue. Computation: Rate times lost loads. Supporting documents: HFL-0100.',
      '[1 damages item awaits attorney approval in Quorvane and is not included.]',
      'Commercial general liability policy (Castellan Logistics LLC), which will be made available for inspection and copying.',
    ]));
    expect(lines[1]).toContain('Federal Rule of Civil Procedure 26(a)(1)');
    expect(lines.filter((line) => line === 'CERTIFICATE OF SERVICE')).toHaveLength(1);
  });

  it('say one person awaits, and that no insurance is known only when the search found none', () => {
    const one = { ...FULL_CASE.disclosures!, peopleAwaiting: 1, damagesAwaiting: 3, insurance: [{ description: 'Policy', party: null, status: 'DOES_NOT_EXIST' }] };
    const lines = texts(build('initial-disclosures', { ...FULL_CASE, disclosures: one }));
    expect(lines).toContain('[1 more person is awaiting attorney approval in Quorvane and not listed here.]');
    expect(lines).toContain('[3 damages items await attorney approval in Quorvane and are not included.]');
    expect(lines).toContain('Plaintiff is not aware of any insurance agreement under which an insurer may be liable to satisfy all or part of a possible judgment in this action.');
    const none = texts(build('initial-disclosures', { ...FULL_CASE, disclosures: { ...one, insurance: [] } }));
    expect(none.some((line) => line.includes('is not aware of any insurance'))).toBe(false);
  });

  it('hold prompts for everything an empty case lacks', () => {
    const doc = build('initial-disclosures', EMPTY_TEMPLATE_CASE);
    const lines = texts(doc);
    expect(lines[1]).toContain('[Party]');
    expect(lines[1]).toContain('[the applicable rule of civil procedure]');
    expect(lines.some((line) => line.includes('awaiting'))).toBe(false);
    expect(draftingPrompts(doc).length).toBeGreaterThanOrEqual(4);
  });
});

describe('the other court papers', () => {
  it('answer each known complaint paragraph', () => {
    const lines = numberedTexts(build('answer', FULL_CASE));
    expect(lines.slice(0, 4)).toEqual([
      'Answering paragraph 1: [admit / deny / lacks knowledge or information sufficient to form a belief].',
      'Answering paragraph 2: [admit / deny / lacks knowledge or information sufficient to form a belief].',
      'Answering paragraph 3: [admit / deny / lacks knowledge or information sufficient to form a belief].',
      'Every allegation not expressly admitted above is denied.',
    ]);
  });

  it('open a brief with its tables and a motion with its conferral section', () => {
    const brief = build('brief', EMPTY_TEMPLATE_CASE);
    expect(brief.content.slice(1, 3).map((block: DocNode) => block.type)).toEqual(['tableOfContents', 'tableOfAuthorities']);
    expect(texts(brief)).not.toContain('INTRODUCTION');
    const motion = texts(build('motion', FULL_CASE));
    expect(motion[1]).toBe('Plaintiff moves for [relief], and in support states as follows:');
    expect(motion.slice(2, 6)).toEqual(['CERTIFICATION OF CONFERRAL', '[State when and how counsel conferred with opposing counsel, and the result.]', 'INTRODUCTION', '[State what is asked for and why, in one paragraph.]']);
    expect(motion).toEqual(expect.arrayContaining(['A. [First argument heading]', 'B. [Second argument heading]', 'CONCLUSION']));
  });

  it('name the settling parties, or a prompt for them', () => {
    expect(texts(build('settlement', FULL_CASE))[1]).toBe(
      'This Settlement Agreement and Release is made between Harbor Freight Lines, Inc., Castellan Logistics LLC, Dana Whitcombe, Orrin Pike (together, the “Parties”).',
    );
    expect(texts(build('settlement', EMPTY_TEMPLATE_CASE))[1]).toContain('[the parties]');
    expect(numberedTexts(build('settlement', EMPTY_TEMPLATE_CASE))).toHaveLength(6);
  });

  it('give the affidavit its venue lines', () => {
    expect(texts(build('affidavit', EMPTY_TEMPLATE_CASE)).slice(1, 4)).toEqual([
      'STATE OF [STATE] )', '                           ) ss.', 'COUNTY OF [COUNTY] )',
    ]);
  });

  it('say in the family separation agreement that child support is not calculated', () => {
    const lines = texts(build('separation-agreement', EMPTY_TEMPLATE_CASE, 'FAMILY'));
    expect(lines[0]).toBe('1. RECITALS');
    expect(lines).toContain('8. GENERAL');
    expect(lines.some((line) => line.includes('Quorvane does not calculate child support'))).toBe(true);
  });
});
