// The built-in reading of a fictional commercial complaint, recorded as the service streams it:
// shown without the service, and by the new-case wizard's "Try the Sample Complaint".
import type { Part, RecordedEvent } from './types';

export const SAMPLE_CAPTION = Object.freeze({
  name: 'Harbor Line Freight v. Corvel Packaging',
  court: 'Superior Court of the State of Calder, County of Wexford',
  caseNumber: 'CV-2026-04417',
  judge: 'Hon. Irene Castell',
  plaintiffs: 'Harbor Line Freight LLC',
  defendants: 'Corvel Packaging Corp.; Dana Corvel; Northgate Logistics Group; Alder Ridge Holdings, Inc.',
  juryDemand: true,
});

export const SAMPLE_TITLE = 'Complaint for Breach of Contract, Fraud and Declaratory Relief';
export const SAMPLE_FILE_NAME = 'Sample complaint.pdf';

const TEXTS: readonly string[] = [
  'Plaintiff Harbor Line Freight LLC ("Harbor Line") is a limited liability company organized under the laws of Calder with its principal place of business in Port Wexford.',
  'Defendant Corvel Packaging Corp. ("Corvel") is a corporation organized under the laws of Calder with its principal place of business in Dunmore.',
  'Defendant Dana Corvel is an individual residing in Dunmore and is, and at all relevant times was, the chief executive officer of Corvel.',
  'Defendant Northgate Logistics Group ("Northgate") is a general partnership doing business in Wexford County.',
  'Defendant Alder Ridge Holdings, Inc. ("Alder Ridge") is a corporation that owns a controlling interest in Corvel.',
  'Nominal defendant Meridian Trust Bank, N.A. holds the escrow account described below and is named so that complete relief may be granted.',
  'Maria Ellison is the operations director of Harbor Line and negotiated the agreement on its behalf.',
  'Thomas Reyes was, until March 2025, the logistics manager of Corvel.',
  'This Court has jurisdiction over this action because each defendant resides or does business in Calder.',
  'Venue is proper in Wexford County because the agreement was signed and was to be performed here.',
  'All conditions precedent to this action have been performed, have occurred or have been waived.',
  'On January 14, 2024, Harbor Line and Corvel entered into a Freight Services Agreement (the "Agreement").',
  'Under the Agreement Harbor Line agreed to carry Corvel\'s finished goods from Dunmore to the ports of the eastern seaboard for a term of three years.',
  'Corvel agreed to tender no fewer than 1,200 full container loads each contract year.',
  'Corvel agreed to pay $1,850 for each container load, invoiced monthly and due within thirty days.',
  'Before signing, Dana Corvel represented to Maria Ellison that Corvel had firm purchase orders supporting at least 1,500 loads a year.',
  'Dana Corvel made that representation at a meeting in Port Wexford on December 5, 2023.',
  'Relying on the representation, Harbor Line leased twenty additional tractors at a cost of $640,000.',
  'Harbor Line also hired fourteen drivers and opened a yard in Dunmore dedicated to Corvel\'s freight.',
  'Corvel tendered 1,214 loads in the first contract year and paid every invoice.',
  'On information and belief, Corvel began routing freight to Northgate in or about the autumn of 2024.',
  'Northgate knew of the Agreement and of Corvel\'s minimum volume commitment.',
  'On February 3, 2025, Corvel tendered only 41 loads for the month, against a monthly average of 101 loads.',
  'Thomas Reyes told Harbor Line\'s dispatcher on February 10, 2025 that Corvel had been told to "move the freight to Northgate."',
  'On March 1, 2025, Corvel stopped paying Harbor Line\'s invoices.',
  'As of the filing of this Complaint, invoices totalling $412,300 remain unpaid.',
  'On April 7, 2025, Harbor Line gave written notice of breach under section 14.2 of the Agreement.',
  'Corvel did not cure the breach within the thirty days that section 14.2 allows.',
  'Instead, on May 19, 2025, Corvel wrote that it "no longer considers itself bound" by the volume commitment.',
  'Alder Ridge directed Corvel\'s decision to move its freight, acting through its board on April 22, 2025.',
  'Corvel\'s purchase orders for 2024 in fact supported no more than 1,100 loads, as Dana Corvel knew on December 5, 2023.',
  'The Agreement required Corvel to deposit $250,000 into an escrow account at Meridian Trust Bank, N.A. as security.',
  'Corvel has demanded that the escrow agent release the deposit to Corvel, and the agent has declined pending this action.',
  'Harbor Line repeats the allegations of paragraphs 1 to 33.',
  'The Agreement is a valid and enforceable contract between Harbor Line and Corvel.',
  'Harbor Line performed its obligations under the Agreement.',
  'Corvel breached the Agreement by failing to tender the minimum volume and by failing to pay invoices when due.',
  'Harbor Line has been damaged in an amount to be proved at trial, and not less than $1,978,300.',
  'Harbor Line repeats the allegations of paragraphs 1 to 33.',
  'Every contract governed by Calder law carries an implied covenant of good faith and fair dealing.',
  'Corvel deprived Harbor Line of the benefit of the Agreement by secretly diverting freight to Northgate.',
  'Harbor Line has been damaged as a result.',
  'Harbor Line repeats the allegations of paragraphs 1 to 33.',
  'Dana Corvel\'s statement about Corvel\'s purchase orders was false when made.',
  'Dana Corvel knew the statement was false or made it with reckless disregard for its truth.',
  'Dana Corvel made the statement to induce Harbor Line to sign the Agreement.',
  'Harbor Line reasonably relied on the statement in signing the Agreement and in leasing and hiring for it.',
  'Harbor Line has been damaged by its reliance in an amount not less than $640,000.',
  'Harbor Line repeats the allegations of paragraphs 1 to 33.',
  'Corvel and Dana Corvel supplied false information in the course of their business.',
  'They failed to use reasonable care in communicating the volume Corvel\'s orders supported.',
  'Harbor Line justifiably relied on that information.',
  'Harbor Line suffered loss as a result.',
  'Harbor Line repeats the allegations of paragraphs 1 to 33 and pleads this count in the alternative.',
  'Corvel received the benefit of Harbor Line\'s dedicated fleet, drivers and yard.',
  'It would be unjust for Corvel to retain that benefit without paying its value.',
  'The value of the benefit is not less than $318,000.',
  'Harbor Line repeats the allegations of paragraphs 1 to 33.',
  'The Agreement was a valid contract of which Northgate and Alder Ridge knew.',
  'Northgate and Alder Ridge intentionally induced Corvel to breach the Agreement.',
  'They acted without justification and for their own advantage.',
  'Corvel breached the Agreement as a result of their inducement.',
  'Harbor Line has been damaged as a result.',
  'Harbor Line repeats the allegations of paragraphs 1 to 33.',
  'An actual controversy exists between Harbor Line and Corvel over the escrow deposit of $250,000.',
  'Harbor Line is entitled to a declaration that the deposit secures Corvel\'s obligations and may not be released to Corvel.',
  'Harbor Line asks for judgment against the defendants for damages of not less than $1,978,300, interest at the contract rate of 1.5% per month, costs and reasonable attorneys\' fees of not less than $85,000.',
  'Harbor Line demands a jury on every issue so triable.',
];

export const SAMPLE_PARAGRAPHS = TEXTS.map((text, at) => ({ n: String(at + 1), text }));

const HEADINGS = [
  { number: 1, title: 'Breach of Contract', first: '34' },
  { number: 2, title: 'Breach of the Implied Covenant of Good Faith and Fair Dealing', first: '39' },
  { number: 3, title: 'Fraudulent Inducement', first: '43' },
  { number: 4, title: 'Negligent Misrepresentation', first: '49' },
  { number: 5, title: 'Unjust Enrichment', first: '54' },
  { number: 6, title: 'Tortious Interference with Contract', first: '58' },
  { number: 7, title: 'Declaratory Judgment', first: '64' },
];

const MONEY = [
  ['$1,850', 15], ['$640,000', 18], ['$412,300', 26], ['$250,000', 32], ['$1,978,300', 38], ['$640,000', 48],
  ['$318,000', 57], ['$250,000', 65], ['$1,978,300', 67], ['1.5% per month', 67], ['$85,000', 67], ['$1,850', 14],
  ['$412,300', 25],
].map(([amount, paragraph]) => ({ amount: String(amount), paragraph: String(paragraph) }));

const COUNTS: Array<{ title: string; against: string[]; elements: Array<[string, number[]]> }> = [
  {
    title: 'Breach of Contract',
    against: ['Corvel Packaging Corp.'],
    elements: [['A valid contract', [12, 35]], ['Performance by the plaintiff', [36, 20]], ['Breach by the defendant', [37, 23, 25]], ['Damages', [38, 26]]],
  },
  {
    title: 'Breach of the Implied Covenant of Good Faith and Fair Dealing',
    against: ['Corvel Packaging Corp.'],
    elements: [['A contract carrying the covenant', [40]], ['Conduct depriving the plaintiff of its benefit', [41, 21]], ['Damages', [42]]],
  },
  {
    title: 'Fraudulent Inducement',
    against: ['Dana Corvel', 'Corvel Packaging Corp.'],
    elements: [
      ['A false statement of fact', [44, 16]], ['Knowledge of its falsity', [45, 31]], ['Intent to induce reliance', [46]],
      ['Justifiable reliance', [47, 18]], ['Damages', [48]],
    ],
  },
  {
    title: 'Negligent Misrepresentation',
    against: ['Corvel Packaging Corp.', 'Dana Corvel'],
    elements: [['False information in the course of business', [50]], ['Failure of reasonable care', [51]], ['Justifiable reliance', [52]], ['Loss', [53]]],
  },
  {
    title: 'Unjust Enrichment',
    against: ['Corvel Packaging Corp.'],
    elements: [['A benefit conferred', [55, 19]], ['Retention would be unjust', [56]], ['The value of the benefit', [57]]],
  },
  {
    title: 'Tortious Interference with Contract',
    against: ['Northgate Logistics Group', 'Alder Ridge Holdings, Inc.'],
    elements: [
      ['A valid contract', [59]], ['Knowledge of the contract', [59, 22]], ['Intentional inducement of breach', [60, 30]],
      ['Lack of justification', [61]], ['Resulting breach and damages', [62, 63]],
    ],
  },
  {
    title: 'Declaratory Judgment',
    against: ['Corvel Packaging Corp.', 'Meridian Trust Bank, N.A.'],
    elements: [['An actual controversy', [65, 33]], ['A legal interest of the plaintiff', [66, 32]], ['A declaration that would settle it', [66]]],
  },
];

const PARTIES: Array<[string, string]> = [
  ['Harbor Line Freight LLC', 'PLAINTIFF'],
  ['Corvel Packaging Corp.', 'DEFENDANT'],
  ['Dana Corvel', 'DEFENDANT'],
  ['Northgate Logistics Group', 'DEFENDANT'],
  ['Alder Ridge Holdings, Inc.', 'DEFENDANT'],
  ['Meridian Trust Bank, N.A.', 'NOMINAL'],
];

const FACTS: Array<[string, number]> = [
  ['Harbor Line and Corvel signed the Freight Services Agreement.', 12],
  ['Harbor Line agreed to carry Corvel\'s goods for three years.', 13],
  ['Corvel committed to at least 1,200 loads a contract year.', 14],
  ['Corvel agreed to pay $1,850 a load.', 15],
  ['Dana Corvel said Corvel had orders for at least 1,500 loads a year.', 16],
  ['The statement was made at a meeting in Port Wexford.', 17],
  ['Harbor Line leased twenty tractors in reliance.', 18],
  ['Harbor Line hired fourteen drivers and opened a Dunmore yard.', 19],
  ['Corvel tendered 1,214 loads in the first year.', 20],
  ['Corvel began routing freight to Northgate.', 21],
  ['Northgate knew of the minimum volume commitment.', 22],
  ['Corvel tendered only 41 loads in February 2025.', 23],
  ['Thomas Reyes said the freight was to move to Northgate.', 24],
  ['Corvel stopped paying invoices.', 25],
  ['Invoices of $412,300 remain unpaid.', 26],
  ['Harbor Line gave written notice of breach.', 27],
  ['Corvel did not cure within thirty days.', 28],
  ['Corvel wrote that it no longer considered itself bound.', 29],
  ['Alder Ridge directed the move of the freight.', 30],
  ['Corvel\'s orders supported no more than 1,100 loads.', 31],
  ['Corvel deposited $250,000 in escrow as security.', 32],
  ['Corvel demanded the release of the escrow deposit.', 33],
  ['Harbor Line performed its obligations.', 36],
  ['Corvel diverted freight to Northgate in secret.', 41],
  ['The statement about the orders was false when made.', 44],
  ['Dana Corvel knew the statement was false.', 45],
  ['Corvel received the benefit of a dedicated fleet.', 55],
  ['Northgate and Alder Ridge induced the breach.', 60],
  ['They acted for their own advantage.', 61],
  ['A controversy exists over the escrow deposit.', 65],
];

const DATES: Array<[string, string | null, string, number]> = [
  ['Freight Services Agreement signed', '2024-01-14', 'January 14, 2024', 12],
  ['Meeting at which the volume was represented', '2023-12-05', 'December 5, 2023', 17],
  ['Freight routed to Northgate', null, 'in or about the autumn of 2024', 21],
  ['February tender of 41 loads', '2025-02-03', 'February 3, 2025', 23],
  ['Reyes tells dispatcher of the move', '2025-02-10', 'February 10, 2025', 24],
  ['Corvel stops paying invoices', '2025-03-01', 'March 1, 2025', 25],
  ['Reyes leaves Corvel', '2025-03-01', 'until March 2025', 8],
  ['Notice of breach', '2025-04-07', 'April 7, 2025', 27],
  ['Alder Ridge board directs the move', '2025-04-22', 'April 22, 2025', 30],
  ['Cure period ends', null, 'within the thirty days that section 14.2 allows', 28],
  ['Corvel disclaims the volume commitment', '2025-05-19', 'May 19, 2025', 29],
  ['First contract year begins', '2024-01-14', 'January 14, 2024', 13],
  ['Term of three years ends', '2027-01-14', 'a term of three years', 13],
  ['Twenty tractors leased', '2024-01-20', 'after signing', 18],
  ['First-year tender of 1,214 loads', '2025-01-13', 'the first contract year', 20],
  ['Orders for 2024 known to support 1,100 loads', '2023-12-05', 'December 5, 2023', 31],
  ['Escrow deposit required', '2024-01-14', 'under the Agreement', 32],
  ['Release of the deposit demanded', '2025-05-30', 'before the filing of this Complaint', 33],
];

function parts(): Part[] {
  const list: Part[] = PARTIES.map(([name, role]) => ({ type: 'party', name, role }));
  COUNTS.forEach((count, index) => {
    list.push({ type: 'count', index, number: index + 1, title: count.title });
    list.push({ type: 'against', index, against: count.against });
    for (const [title, paragraphs] of count.elements) list.push({ type: 'element', count: index, title, paragraphs: paragraphs.map(String) });
  });
  list.push({ type: 'person', fullName: 'Maria Ellison', role: 'Operations director, Harbor Line' });
  list.push({ type: 'person', fullName: 'Thomas Reyes', role: null });
  // The service finds allegations and dates as it goes through the facts, so they arrive mixed.
  const facts: Part[] = FACTS.map(([statement, at]) => ({ type: 'fact', statement, paragraphs: [String(at)] }));
  const dates: Part[] = DATES.map(([title, iso, display, at]) => ({ type: 'date', title, iso, display, paragraphs: [String(at)] }));
  while (facts.length > 0 || dates.length > 0) {
    list.push(...facts.splice(0, 5));
    list.push(...dates.splice(0, 3));
  }
  return list;
}

const FIRST_PART_MS = 2_100;
const LAST_PART_MS = 66_400;
const FINISH_MS = 67_200;

function recording(): RecordedEvent[] {
  const found = parts();
  const step = (LAST_PART_MS - FIRST_PART_MS) / (found.length - 1);
  return [
    { at: 0, event: 'parsed', data: { paragraphs: SAMPLE_PARAGRAPHS, headings: HEADINGS, money: MONEY } },
    ...found.map((data, at) => ({ at: Math.round(FIRST_PART_MS + at * step), event: 'part', data })),
    { at: FINISH_MS - 300, event: 'stage', data: { stage: 'saving' } },
    {
      at: FINISH_MS,
      event: 'done',
      data: {
        ingestionId: 'sample',
        referenced: [],
        look: {
          claims: COUNTS.map((count, index) => ({
            number: index + 1,
            title: count.title,
            against: count.against,
            elements: count.elements.map(([title, paragraphs]) => ({ title, paragraphs: paragraphs.map(String) })),
          })),
          stats: { claims: 7, elements: 27, pleaded: 27, people: 7, dates: 18, allegations: 30, paragraphs: 68 },
          sought: { amount: '$1,978,300', paragraph: '67' },
          money: MONEY,
          look: [
            {
              tone: 'amber',
              where: '¶21',
              title: 'On information and belief',
              detail: 'The diversion of freight to Northgate is alleged on information and belief.',
            },
            {
              tone: 'amber',
              where: 'Count 2',
              title: 'No damages figure',
              detail: 'The damages of the implied-covenant count are pleaded without an amount.',
            },
          ],
        },
      },
    },
  ];
}

/** The recorded events, in order: "parsed", 97 "part", "stage" and "done". */
export const SAMPLE_READING: readonly RecordedEvent[] = Object.freeze(recording());

export const SAMPLE_COUNTS = HEADINGS.length;
