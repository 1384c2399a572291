// The sample case's research: twelve invented decisions that cite one another across three
// courts, four research folders, seven propositions, and the functions that answer the authority
// paths without a service (writes applied to these tables, refusals as the service gives them).
import { conflict, defineSampleTable, insertRow, invalid, refusal, sampleMe, sampleTable, isSampleCase } from '../sample';
import type { AuthorityRelation, Visibility } from '../../service/contract';
import type {
  AddedItem,
  CitationMap,
  Decision,
  DecisionDetail,
  FolderDetailRecord,
  FolderItem,
  FolderItemInput,
  FolderRecord,
  Opinion,
  PropositionLink,
  PropositionRecord,
  SearchResult,
} from './records';
import { linkGroupOf, yearOf } from './text';

interface SampleDecision {
  row: Decision;
  fullTitle: string;
  docketNumber: string;
  judges: string;
  disposition: string;
  syllabus: string;
  headnotes: Array<{ paragraph: number; text: string }>;
  keyPassages: number[];
  opinions: Opinion[];
  cites: string[];
  citations: Array<{ volume: string; reporter: string; page: string }>;
}

interface SampleFolder extends Omit<FolderRecord, 'itemCount'> {
  items: FolderItem[];
}

interface AuthorityTables {
  decisions: SampleDecision[];
  folders: SampleFolder[];
  propositions: PropositionRecord[];
  /** Removed folder items, kept so that adding one back brings it back as it was. */
  setAside: Map<string, { folderId: string; item: FolderItem }>;
}

declare module '../sample/registry' {
  interface SampleTables {
    authority: AuthorityTables;
  }
}

type Court = 'Colo.' | 'Colo. App.' | '10th Cir.';

interface Seed {
  id: string;
  title: string;
  short: string;
  court: Court;
  decided: string;
  cite: string;
  weight: Decision['standing']['weight'];
  precedential?: string;
  judges: string;
  disposition: string;
  cites: string[];
  paragraphs: string[];
  firstPage: number;
  headnotes: Array<[number, string]>;
  key: number[];
  dissent?: { author: string; paragraphs: string[] };
}

const STANDING_LABELS: Record<string, string> = {
  controlling: 'Binding in Colorado',
  potentially: 'May bind this court',
  persuasive: 'Persuasive only',
  outside: 'Outside this jurisdiction',
  unknown: 'Standing unknown',
};

const SEEDS: Seed[] = [
  {
    id: 'au-keller', title: 'Keller Produce Co. v. Arden Freight Lines', short: 'Keller Produce', court: 'Colo.',
    decided: '1998-05-11', cite: '961 P.2d 114 (Colo. 1998)', weight: 'controlling', judges: 'Mullarkey, C.J.; Hobbs, J.',
    disposition: 'Affirmed', cites: [], firstPage: 114,
    paragraphs: [
      'Keller Produce shipped forty pallets of lettuce with Arden Freight Lines under a bill of lading that fixed the carriage temperature at thirty-four degrees.',
      'The trailer’s refrigeration unit failed somewhere east of Limon, and the load arrived spoiled. Arden argued that its tariff limited its liability to fifty cents a pound.',
      'A carrier that undertakes to keep perishable goods at a stated temperature assumes a duty of care that the tariff cannot disclaim for its own negligence.',
      'We hold that a limitation of liability in a carrier’s tariff binds the shipper only where the shipper was given a fair opportunity to choose a higher value.',
      'Because Keller was offered no such choice, the limitation does not apply, and the judgment for the full value of the load is affirmed.',
    ],
    headnotes: [[2, 'A carrier of perishables assumes a duty of care its tariff cannot disclaim.'], [3, 'A tariff limitation binds only a shipper offered a higher valuation.']],
    key: [3],
  },
  {
    id: 'au-bristow', title: 'Bristow v. Meridian Cold Storage, Inc.', short: 'Bristow', court: 'Colo.',
    decided: '2004-02-23', cite: '85 P.3d 1021 (Colo. 2004)', weight: 'controlling', judges: 'Bender, J.',
    disposition: 'Reversed and remanded', cites: ['au-keller'], firstPage: 1021,
    paragraphs: [
      'Bristow stored frozen goods at Meridian’s warehouse. Meridian’s manager told Bristow that the facility had backup generators; it had none.',
      'When the power failed for two days the goods thawed. Bristow sued for negligent misrepresentation and breach of the warehouse receipt.',
      'Justifiable reliance does not require a party to investigate a plain statement of present fact made by one who is in a position to know it.',
      'The trial court erred in holding that Bristow should have inspected the premises before relying on the manager’s statement.',
      'We reverse and remand for a trial on damages.',
    ],
    headnotes: [[2, 'Reliance on a plain statement of present fact is justifiable without inquiry.']],
    key: [2],
  },
  {
    id: 'au-hollis', title: 'Hollis Dairy Cooperative v. Tamarack Transport', short: 'Hollis Dairy', court: 'Colo. App.',
    decided: '2009-09-17', cite: '228 P.3d 207 (Colo. App. 2009)', weight: 'potentially', judges: 'Taubman, J.; Webb, J.; Román, J.',
    disposition: 'Affirmed in part, reversed in part', cites: ['au-keller', 'au-bristow'], firstPage: 207,
    paragraphs: [
      'Tamarack carried Hollis’s milk under a master agreement renewed each year for eleven years.',
      'Tamarack’s dispatcher represented that each tanker was cleaned between loads. The records show that several were not.',
      'A long course of dealing between commercial parties may make reliance on routine assurances more, not less, reasonable.',
      'The economic loss rule does not bar a claim for a misrepresentation that induced the contract itself.',
      'The award of lost profits, however, rested on speculation and is reversed.',
    ],
    headnotes: [[2, 'A course of dealing may make reliance on routine assurances reasonable.'], [3, 'The economic loss rule does not bar fraud in the inducement.']],
    key: [2, 3],
  },
  {
    id: 'au-vance', title: 'Vance Orchards, LLC v. Pinecrest Logistics', short: 'Vance Orchards', court: 'Colo. App.',
    decided: '2012-06-07', cite: '2012 COA 98', weight: 'potentially', judges: 'Furman, J.',
    disposition: 'Affirmed', cites: ['au-hollis', 'au-keller'], firstPage: 1,
    paragraphs: [
      'Vance contracted with Pinecrest to carry peaches to Denver in refrigerated trailers at thirty-eight degrees or below.',
      'The temperature logs show the reefer unit cycling off for hours at a time. Pinecrest’s driver reported no fault.',
      'A carrier’s failure to maintain the agreed temperature is a material breach where the goods are perishable and the temperature is the point of the bargain.',
      'The shipper need not prove the exact moment of spoilage; evidence that the goods left sound and arrived spoiled shifts the burden to the carrier.',
    ],
    headnotes: [[2, 'Failure to keep the agreed temperature for perishables is a material breach.'], [3, 'Sound delivery and spoiled arrival shift the burden to the carrier.']],
    key: [2],
  },
  {
    id: 'au-ortega', title: 'Ortega v. Summit Refrigerated Carriers', short: 'Ortega', court: 'Colo.',
    decided: '2015-03-30', cite: '2015 CO 21', weight: 'controlling', judges: 'Rice, C.J.; Márquez, J.; Gabriel, J.',
    disposition: 'Affirmed', cites: ['au-bristow', 'au-hollis'], firstPage: 1,
    paragraphs: [
      'We granted review to decide whether a shipper may rely on a carrier’s written representation about the condition of its equipment without an inspection.',
      'Summit certified to Ortega that every trailer had passed a pre-trip reefer inspection. None had been inspected in the prior month.',
      'A written certification of present fact, made to induce a contract, may be relied on without inquiry unless its falsity is obvious.',
      'The dissent would require a shipper of long experience to verify such a certification. We decline to impose that duty.',
      'The court of appeals correctly held that the question of reliance was for the jury.',
    ],
    headnotes: [[2, 'A written certification of present fact may be relied on without inquiry unless plainly false.']],
    key: [2],
    dissent: {
      author: 'Eid, J.',
      paragraphs: [
        'An experienced shipper who has seen the carrier’s equipment fail before cannot close its eyes to the obvious.',
        'I would hold that reliance was unjustifiable as a matter of law on this record.',
      ],
    },
  },
  {
    id: 'au-whitcomb', title: 'Whitcomb Grain Co. v. Larkspur Freight, Inc.', short: 'Whitcomb Grain', court: '10th Cir.',
    decided: '2011-11-02', cite: '663 F.3d 1180 (10th Cir. 2011)', weight: 'persuasive', judges: 'Gorsuch, J.; Tymkovich, J.',
    disposition: 'Affirmed', cites: ['au-keller'], firstPage: 1180,
    paragraphs: [
      'Applying Colorado law, the district court held that Larkspur’s limitation of liability was enforceable.',
      'Whitcomb had signed a rate confirmation that offered full-value coverage for an added charge and declined it.',
      'A shipper that declines an offered higher valuation is bound by the limitation it chose.',
      'Nothing in Colorado law suggests otherwise, and we affirm.',
    ],
    headnotes: [[2, 'A shipper that declines an offered higher valuation is bound by the limitation.']],
    key: [2],
  },
  {
    id: 'au-dunmore', title: 'Dunmore Foods v. Castle Rock Carriers', short: 'Dunmore Foods', court: 'Colo. App.',
    decided: '2017-08-24', cite: '2017 COA 112', weight: 'potentially', judges: 'Berger, J.',
    disposition: 'Reversed', cites: ['au-ortega', 'au-vance', 'au-whitcomb'], firstPage: 1,
    paragraphs: [
      'Dunmore alleged that Castle Rock concealed a pattern of reefer unit failures across its fleet.',
      'A party who conceals a material fact it has a duty to disclose is liable as if it had stated the fact falsely.',
      'A duty to disclose arises where one party knows the other is acting on a mistaken belief about a basic assumption of the contract.',
      'The trial court’s summary judgment for Castle Rock is reversed.',
    ],
    headnotes: [[1, 'Concealment of a material fact one must disclose is actionable as a misstatement.'], [2, 'A duty to disclose arises from known reliance on a mistaken basic assumption.']],
    key: [1, 2],
  },
  {
    id: 'au-pruitt', title: 'Pruitt Ranch Supply v. Eastgate Warehousing', short: 'Pruitt Ranch', court: 'Colo. App.',
    decided: '2019-01-10', cite: '2019 COA 4', weight: 'potentially', judges: 'Fox, J.', precedential: 'Unpublished',
    disposition: 'Affirmed', cites: ['au-bristow', 'au-dunmore'], firstPage: 1,
    paragraphs: [
      'Pruitt claimed that Eastgate misrepresented its pest-control program.',
      'A party who has been told of a defect and goes ahead without asking further cannot claim to have relied on an earlier assurance.',
      'Pruitt’s own manager had written that the warehouse “looked rough”; reliance was not justifiable.',
    ],
    headnotes: [[1, 'Reliance is not justifiable after notice of the very defect at issue.']],
    key: [1],
  },
  {
    id: 'au-sterling', title: 'Sterling Meats v. High Plains Haulers', short: 'Sterling Meats', court: 'Colo.',
    decided: '2020-10-05', cite: '2020 CO 77', weight: 'controlling', judges: 'Boatright, J.; Hart, J.',
    disposition: 'Affirmed', cites: ['au-ortega', 'au-dunmore', 'au-keller'], firstPage: 1,
    paragraphs: [
      'The question is how to measure damages when a carrier’s breach spoils a load that the shipper had already resold.',
      'The shipper recovers the resale price less the costs it saved, together with incidental costs of salvage and disposal.',
      'Consequential losses, such as the loss of the buyer’s future business, are recoverable only where the carrier had reason to foresee them when it contracted.',
      'Because High Plains knew that Sterling supplied a single grocery chain, the loss of that account was foreseeable.',
    ],
    headnotes: [[1, 'Damages for a spoiled resold load: resale price less saved costs, plus salvage.'], [2, 'Consequential losses require foreseeability at contracting.']],
    key: [1, 2],
  },
  {
    id: 'au-fairbanks', title: 'Fairbanks Seafood v. Redline Express', short: 'Fairbanks Seafood', court: '10th Cir.',
    decided: '2021-04-19', cite: '998 F.3d 902 (10th Cir. 2021)', weight: 'persuasive', judges: 'Hartz, J.; Bacharach, J.',
    disposition: 'Reversed and remanded', cites: ['au-whitcomb', 'au-sterling'], firstPage: 902,
    paragraphs: [
      'Fairbanks shipped live lobster by truck. The carrier’s tariff required temperature disputes to be raised on delivery.',
      'A notice provision in a carrier’s tariff is enforced according to its terms where the shipper had actual notice of it.',
      'Fairbanks raised the dispute within the hour. The district court read the provision too strictly.',
    ],
    headnotes: [[1, 'A tariff notice provision binds a shipper with actual notice of it.']],
    key: [1],
  },
  {
    id: 'au-quarry', title: 'Quarry Hill Bakers v. Northline Distribution', short: 'Quarry Hill', court: 'Colo. App.',
    decided: '2022-12-01', cite: '2022 COA 140', weight: 'potentially', judges: 'Tow, J.',
    disposition: 'Affirmed', cites: ['au-sterling', 'au-vance', 'au-pruitt'], firstPage: 1,
    paragraphs: [
      'Northline argued that the bakery’s contract claim and its misrepresentation claim were the same claim under two names.',
      'Where the misrepresentation concerns the performance promised in the contract, the economic loss rule confines the shipper to its contract remedies.',
      'Where it concerns a present fact that induced the contract, the tort claim stands apart.',
    ],
    headnotes: [[1, 'The economic loss rule confines claims about promised performance to contract.']],
    key: [1, 2],
  },
  {
    id: 'au-lindqvist', title: 'Lindqvist v. Apex Cold Chain, LLC', short: 'Lindqvist', court: 'Colo.',
    decided: '2024-02-12', cite: '2024 CO 9', weight: 'controlling', judges: 'Márquez, C.J.',
    disposition: 'Affirmed', cites: ['au-ortega', 'au-quarry', 'au-hollis', 'au-fairbanks'], firstPage: 1,
    paragraphs: [
      'This case asks again when a commercial shipper may rely on a carrier’s assurances about its refrigeration equipment.',
      'Our cases hold that a written certification of present fact may be relied on without inquiry unless its falsity is obvious.',
      'A course of dealing does not by itself impose a duty to inspect; it may instead strengthen the reasonableness of reliance.',
      'Apex’s maintenance logs were in its sole possession, and the shipper had no reason to doubt them.',
      'The judgment for the shipper is affirmed.',
    ],
    headnotes: [[1, 'Reliance on a written certification is justifiable unless its falsity is obvious.'], [2, 'A course of dealing does not alone impose a duty to inspect.']],
    key: [1, 2],
  },
];

/** Page breaks spread through the paragraphs: the first one inside the second paragraph. */
function opinionOf(id: string, kind: string, author: string | null, texts: string[], firstPage: number): Opinion {
  let page = firstPage;
  return {
    id,
    kind,
    author,
    perCuriam: false,
    paragraphs: texts.map((t, index) => {
      if (index % 2 === 0) return { t };
      page += 1;
      const space = t.indexOf(' ', Math.floor(t.length / 2));
      return { t, p: [[space < 0 ? 0 : space + 1, String(page)] as [number, string]] };
    }),
  };
}

function buildDecisions(): SampleDecision[] {
  return SEEDS.map((seed) => {
    const opinions = [opinionOf(`${seed.id}-op1`, seed.dissent ? '020lead' : '010combined', seed.judges.split(';')[0]!, seed.paragraphs, seed.firstPage)];
    if (seed.dissent) opinions.push(opinionOf(`${seed.id}-op2`, '040dissent', seed.dissent.author, seed.dissent.paragraphs, seed.firstPage + 3));
    const [volume = '', reporter = '', page = String(seed.firstPage)] = seed.cite.replace(/\s*\(.*\)$/, '').split(' ');
    return {
      row: {
        id: seed.id,
        type: 'CASE',
        title: seed.title,
        shortTitle: seed.short,
        courtId: seed.court === 'Colo.' ? 'colo' : seed.court === 'Colo. App.' ? 'coloctapp' : 'ca10',
        court: seed.court,
        state: seed.court === '10th Cir.' ? null : 'CO',
        decidedAt: `${seed.decided}T00:00:00Z`,
        citation: seed.cite,
        precedential: seed.precedential ?? 'Published',
        standing: { weight: seed.weight, label: STANDING_LABELS[seed.weight]! },
        citationCount: 0,
        sample: true,
      },
      fullTitle: seed.title.toUpperCase(),
      docketNumber: `${seed.decided.slice(0, 4)}SC${String(100 + seed.id.length * 7).padStart(4, '0')}`,
      judges: seed.judges,
      disposition: seed.disposition,
      syllabus: seed.headnotes.map(([, text]) => text).join(' '),
      headnotes: seed.headnotes.map(([paragraph, text]) => ({ paragraph, text })),
      keyPassages: [...seed.key],
      opinions,
      cites: [...seed.cites],
      citations: [{ volume, reporter, page }],
    };
  });
}

const DAY = 86_400_000;
const at = (daysAgo: number) => new Date(Date.UTC(2026, 0, 15) - daysAgo * DAY).toISOString();

function item(partial: Partial<FolderItem> & Pick<FolderItem, 'id' | 'kind'>, decisions: SampleDecision[]): FolderItem {
  const decision = partial.authorityId ? decisions.find((entry) => entry.row.id === partial.authorityId) : undefined;
  return {
    authorityId: null,
    title: decision?.row.title ?? null,
    citation: decision?.row.citation ?? null,
    paragraph: null,
    page: null,
    text: null,
    note: null,
    createdBy: 'Dana Whitlock',
    createdAt: at(10),
    sample: decision !== undefined,
    query: null,
    ...partial,
  };
}

function buildFolders(decisions: SampleDecision[]): SampleFolder[] {
  const passage = (id: string, authorityId: string, paragraph: number, page: string, note: string | null = null) => {
    const decision = decisions.find((entry) => entry.row.id === authorityId)!;
    return item({ id, kind: 'PASSAGE', authorityId, paragraph, page, text: decision.opinions[0]!.paragraphs[paragraph]!.t, note }, decisions);
  };
  return [
    {
      id: 'fo-1', name: 'Justifiable reliance', visibility: 'TEAM', createdBy: 'Dana Whitlock', createdAt: at(40), updatedAt: at(2),
      items: [
        item({ id: 'fi-1', kind: 'AUTHORITY', authorityId: 'au-bristow', createdAt: at(39) }, decisions),
        item({ id: 'fi-2', kind: 'AUTHORITY', authorityId: 'au-ortega', note: 'Our lead case on written certifications.', createdAt: at(30) }, decisions),
        passage('fi-3', 'au-lindqvist', 2, '2', 'Answers the course-of-dealing argument directly.'),
        passage('fi-4', 'au-hollis', 2, '208'),
        item({ id: 'fi-5', kind: 'NOTE', note: 'Check whether Brightline’s pre-trip certificates were signed by the driver or dispatch.', createdAt: at(5) }, decisions),
        item({ id: 'fi-6', kind: 'QUERY', text: 'reliance without inquiry', query: { q: 'reliance without inquiry' }, createdAt: at(4) }, decisions),
      ],
    },
    {
      id: 'fo-2', name: 'Material breach: temperature', visibility: 'ATTORNEYS', createdBy: 'Marcus Reyes', createdAt: at(35), updatedAt: at(6),
      items: [
        item({ id: 'fi-7', kind: 'AUTHORITY', authorityId: 'au-vance', createdAt: at(34), createdBy: 'Marcus Reyes' }, decisions),
        passage('fi-8', 'au-vance', 2, '2'),
        item({ id: 'fi-9', kind: 'AUTHORITY', authorityId: 'au-keller', createdAt: at(20), createdBy: 'Marcus Reyes' }, decisions),
        item({ id: 'fi-10', kind: 'QUERY', text: 'reefer temperature material breach', query: { q: 'reefer temperature material breach' }, createdAt: at(19) }, decisions),
        item({ id: 'fi-11', kind: 'NOTE', note: 'Pull the Dock 4 temperature logs for the 14 September load.', createdAt: at(6), createdBy: 'Marcus Reyes' }, decisions),
      ],
    },
    {
      id: 'fo-3', name: 'Damages and foreseeability', visibility: 'PRIVATE', createdBy: 'Dana Whitlock', createdAt: at(25), updatedAt: at(8),
      items: [
        item({ id: 'fi-12', kind: 'AUTHORITY', authorityId: 'au-sterling', createdAt: at(24) }, decisions),
        passage('fi-13', 'au-sterling', 2, '2', 'Brightline knew Harlow supplied one chain.'),
        item({ id: 'fi-14', kind: 'NOTE', note: 'Lost-profits model needs the chain’s termination letter.', createdAt: at(8) }, decisions),
      ],
    },
    {
      id: 'fo-4', name: 'Economic loss rule', visibility: 'TEAM', createdBy: 'Marcus Reyes', createdAt: at(15), updatedAt: at(3),
      items: [
        item({ id: 'fi-15', kind: 'AUTHORITY', authorityId: 'au-quarry', createdAt: at(14), createdBy: 'Marcus Reyes' }, decisions),
        passage('fi-16', 'au-hollis', 3, '208'),
        item({ id: 'fi-17', kind: 'QUERY', text: 'economic loss rule fraud in the inducement', query: { q: 'economic loss rule fraud in the inducement' }, createdAt: at(3) }, decisions),
      ],
    },
  ];
}

function link(id: string, authorityId: string, relation: AuthorityRelation, pinCite: string | null, decisions: SampleDecision[]): PropositionLink {
  const decision = decisions.find((entry) => entry.row.id === authorityId)!.row;
  return { id, authorityId, title: decision.title, citation: decision.citation, relation, pinCite, weight: decision.standing.weight, sample: true };
}

function buildPropositions(decisions: SampleDecision[]): PropositionRecord[] {
  const p = (id: string, text: string, issue: string | null, place: string | null, links: PropositionLink[]) =>
    withStanding({ id, text, issue, place, standing: 'NEEDS_AUTHORITY', links });
  const l = (id: string, authorityId: string, relation: AuthorityRelation, pin: string | null) => link(id, authorityId, relation, pin, decisions);
  return [
    p('pr-1', 'Harlow could rely on Brightline’s pre-trip reefer certificates without inspecting the trailers.', 'Justifiable reliance', 'Count II',
      [l('ln-1', 'au-ortega', 'PROVIDES_RULE', '¶ 3'), l('ln-2', 'au-lindqvist', 'SUPPORTS', '¶ 2'), l('ln-3', 'au-pruitt', 'DISTINGUISHES', '¶ 2')]),
    p('pr-2', 'Eleven years of dealing made Harlow’s reliance more reasonable, not less.', 'Justifiable reliance', 'Count II',
      [l('ln-4', 'au-hollis', 'SUPPORTS', '208'), l('ln-5', 'au-ortega', 'CONTRADICTS', '¶ 4 (dissent)')]),
    p('pr-3', 'Failing to hold the agreed temperature was a material breach of the carriage agreement.', 'Material breach', 'Count I',
      [l('ln-6', 'au-vance', 'DEFINES_STANDARD', '¶ 3'), l('ln-7', 'au-keller', 'BACKGROUND', '115')]),
    p('pr-4', 'Brightline’s tariff does not limit its liability because Harlow was offered no higher valuation.', 'Limitation of liability', 'Count I',
      [l('ln-8', 'au-keller', 'PROVIDES_RULE', '116'), l('ln-9', 'au-whitcomb', 'DISTINGUISHES', '1182')]),
    p('pr-5', 'The economic loss rule does not bar the misrepresentation count.', 'Economic loss rule', 'Count II',
      [l('ln-10', 'au-hollis', 'SUPPORTS', '209'), l('ln-11', 'au-quarry', 'CONTRADICTS', '¶ 2'), l('ln-12', 'au-dunmore', 'OTHER', null)]),
    p('pr-6', 'The loss of the grocery-chain account was a foreseeable consequence of the breach.', 'Damages', 'Count I',
      [l('ln-13', 'au-sterling', 'SUPPORTS', '¶ 4'), l('ln-14', 'au-fairbanks', 'BACKGROUND', '903')]),
    p('pr-7', 'Brightline had a duty to disclose the fleet-wide reefer failures it knew of.', 'Concealment', 'Count III', []),
  ];
}

/** Contested once a decision cuts against it; supported by any supporting decision. */
function withStanding(proposition: PropositionRecord): PropositionRecord {
  const relations = proposition.links.map((entry) => entry.relation);
  proposition.standing = relations.includes('CONTRADICTS')
    ? 'CONTESTED'
    : relations.some((relation) => linkGroupOf(relation) === 'Supporting')
      ? 'SUPPORTED'
      : 'NEEDS_AUTHORITY';
  return proposition;
}

defineSampleTable('authority', () => {
  const decisions = buildDecisions();
  return { decisions, folders: buildFolders(decisions), propositions: buildPropositions(decisions), setAside: new Map() };
});

const tables = () => sampleTable('authority');

const FOLDER_GONE = refusal(404, 'not_found', 'That folder is no longer here.');
const ITEM_GONE = refusal(404, 'not_found', 'That item is no longer here.');
const PROPOSITION_GONE = refusal(404, 'not_found', 'That proposition is not part of this matter.');
const LINK_GONE = refusal(404, 'not_found', 'That link is not part of this matter.');
const ALREADY_LINKED = conflict('That authority is already linked to this proposition.');
const NOTE_FIRST = invalid('Write the note first.');

function ofCase(matterId: string, refusal: unknown): void {
  if (!isSampleCase(matterId)) throw refusal;
}

function citedBy(id: string): SampleDecision[] {
  return tables().decisions.filter((entry) => entry.cites.includes(id));
}

function rowOf(entry: SampleDecision): Decision {
  return { ...entry.row, citationCount: citedBy(entry.row.id).length };
}

function caseLine(entry: SampleDecision): { id: string; title: string; line: string } {
  const year = yearOf(entry.row.decidedAt);
  return { id: entry.row.id, title: entry.row.title, line: `${entry.row.citation ?? ''} · ${entry.row.court ?? ''} · ${year ?? ''}` };
}

export function sampleDecisions(matterId: string): { items: Decision[]; total: number } {
  if (!isSampleCase(matterId)) return { items: [], total: 0 };
  const items = tables().decisions.map(rowOf);
  return { items, total: items.length };
}

/** Every word of the query must appear in the title, the citation or a paragraph. */
export function sampleSearch(matterId: string, query: string): { items: SearchResult[]; total: number } {
  if (!isSampleCase(matterId)) return { items: [], total: 0 };
  const words = query.toLowerCase().split(/\s+/).filter((word) => word.length > 0);
  const items: SearchResult[] = [];
  for (const entry of tables().decisions) {
    const paragraphs = entry.opinions.flatMap((opinion) => opinion.paragraphs.map((paragraph) => paragraph.t));
    const heading = `${entry.row.title} ${entry.row.citation ?? ''}`.toLowerCase();
    const all = [heading, ...paragraphs.map((text) => text.toLowerCase())].join(' ');
    if (words.length === 0 || !words.every((word) => all.includes(word))) continue;
    const hits = (text: string) => words.filter((word) => text.toLowerCase().includes(word)).length;
    const best = paragraphs.reduce((top, text) => (hits(text) > hits(top) ? text : top), paragraphs[0] ?? '');
    const headingHits = hits(heading);
    items.push({
      ...rowOf(entry),
      relevance: Math.min(100, 40 + headingHits * 25 + hits(best) * 10),
      excerpt: markWords(best, words),
    });
  }
  items.sort((a, b) => (b.relevance ?? 0) - (a.relevance ?? 0));
  return { items, total: items.length };
}

function markWords(text: string, words: string[]): string {
  if (words.length === 0) return text;
  const escaped = words.map((word) => word.replace(/[.*+?^${}()|[\]\\]/g, '\\$&'));
  return text.replace(new RegExp(`(${escaped.join('|')})`, 'gi'), '«$1»');
}

export function sampleDecision(matterId: string, authorityId: string): DecisionDetail | null {
  if (!isSampleCase(matterId)) return null;
  const entry = tables().decisions.find((candidate) => candidate.row.id === authorityId);
  if (!entry) return null;
  const { decisions, folders, propositions } = tables();
  const citing = citedBy(authorityId);
  return {
    ...rowOf(entry),
    fullTitle: entry.fullTitle,
    docketNumber: entry.docketNumber,
    judges: entry.judges,
    disposition: entry.disposition,
    citations: entry.citations,
    syllabus: entry.syllabus,
    headnotes: entry.headnotes,
    keyPassages: entry.keyPassages,
    opinions: entry.opinions,
    citing: citing.map(caseLine),
    citingTotal: citing.length,
    cites: entry.cites.flatMap((id) => decisions.filter((candidate) => candidate.row.id === id)).map(caseLine),
    parentheticals: [],
    treatment: propositions.flatMap((proposition) =>
      proposition.links
        .filter((entry) => entry.authorityId === authorityId)
        .map((entry) => ({ propositionId: proposition.id, proposition: proposition.text, relation: entry.relation, pinCite: entry.pinCite })),
    ),
    saved: folders.flatMap((folder) =>
      folder.items
        .filter((item) => item.authorityId === authorityId)
        .map((item) => ({ itemId: item.id, folderId: folder.id, folderName: folder.name, kind: item.kind, page: item.page })),
    ),
    dataAsOf: '2026-01-15T00:00:00Z',
  };
}

export function sampleMap(matterId: string): CitationMap {
  if (!isSampleCase(matterId)) return { nodes: [], edges: [] };
  const decisions = tables().decisions;
  return {
    nodes: decisions.map((entry) => ({
      id: entry.row.id,
      title: entry.row.shortTitle ?? entry.row.title,
      court: entry.row.court,
      year: yearOf(entry.row.decidedAt),
      weight: entry.row.standing.weight,
    })),
    edges: decisions.flatMap((entry) => entry.cites.map((to) => ({ from: entry.row.id, to }))),
  };
}

// Folders

function folderRecord(folder: SampleFolder): FolderRecord {
  const { items, ...rest } = folder;
  return { ...rest, itemCount: items.length };
}

function findFolder(matterId: string, folderId: string): SampleFolder {
  ofCase(matterId, FOLDER_GONE);
  const folder = tables().folders.find((candidate) => candidate.id === folderId);
  if (!folder) throw FOLDER_GONE;
  return folder;
}

export function sampleFolders(matterId: string): { items: FolderRecord[]; total: number } {
  if (!isSampleCase(matterId)) return { items: [], total: 0 };
  const items = tables().folders.map(folderRecord);
  return { items, total: items.length };
}

export function sampleFolder(matterId: string, folderId: string): FolderDetailRecord | null {
  if (!isSampleCase(matterId)) return null;
  const folder = tables().folders.find((candidate) => candidate.id === folderId);
  return folder ? { ...folderRecord(folder), items: folder.items.map((entry) => ({ ...entry })) } : null;
}

export function sampleCreateFolder(matterId: string, body: { name: string; visibility: Visibility }): FolderRecord {
  ofCase(matterId, FOLDER_GONE);
  const now = new Date().toISOString();
  const folder = insertRow(tables().folders, {
    name: body.name,
    visibility: body.visibility,
    createdBy: sampleMe.name,
    createdAt: now,
    updatedAt: now,
    items: [],
  }, 'fo');
  return folderRecord(folder);
}

export function sampleEditFolder(matterId: string, folderId: string, body: { name?: string; visibility?: Visibility }): FolderRecord {
  const folder = findFolder(matterId, folderId);
  if (body.name !== undefined) folder.name = body.name;
  if (body.visibility !== undefined) folder.visibility = body.visibility;
  folder.updatedAt = new Date().toISOString();
  return folderRecord(folder);
}

export function sampleDeleteFolder(matterId: string, folderId: string): null {
  const folder = findFolder(matterId, folderId);
  const list = tables().folders;
  list.splice(list.indexOf(folder), 1);
  return null;
}

function sameContent(item: FolderItem, body: FolderItemInput): boolean {
  const kind = body.kind === 'QUERY' ? 'QUERY' : body.paragraph !== undefined && body.paragraph !== null ? 'PASSAGE' : body.authorityId ? 'AUTHORITY' : 'NOTE';
  return (
    item.kind === kind &&
    (item.authorityId ?? null) === (body.authorityId ?? null) &&
    (item.paragraph ?? null) === (body.paragraph ?? null) &&
    (item.page ?? null) === (body.page ?? null) &&
    (kind === 'NOTE' || kind === 'QUERY' || (item.text ?? null) === (body.text ?? null)) &&
    (kind === 'QUERY' ? item.text === body.text : (item.note ?? null) === (body.note ?? null))
  );
}

export function sampleAddItem(matterId: string, folderId: string, body: FolderItemInput): AddedItem {
  const folder = findFolder(matterId, folderId);
  const isQuery = body.kind === 'QUERY';
  const isPassage = !isQuery && body.paragraph !== undefined && body.paragraph !== null;
  const isDecision = !isQuery && !isPassage && !!body.authorityId;
  if (!isQuery && !isPassage && !isDecision && !(body.note ?? '').trim()) throw NOTE_FIRST;
  if (isDecision) {
    const there = folder.items.find((entry) => entry.kind === 'AUTHORITY' && entry.authorityId === body.authorityId);
    if (there) return { id: there.id, existing: true };
  }
  const decisions = tables().decisions;
  if ((isDecision || isPassage) && !decisions.some((entry) => entry.row.id === body.authorityId)) throw ITEM_GONE;
  // An item removed from this folder comes back as it was, under the id the table gives it now.
  const aside = [...tables().setAside.entries()].find(([, entry]) => entry.folderId === folderId && sameContent(entry.item, body));
  const base = aside
    ? aside[1].item
    : item(
        {
          id: '',
          kind: isQuery ? 'QUERY' : isPassage ? 'PASSAGE' : isDecision ? 'AUTHORITY' : 'NOTE',
          authorityId: body.authorityId ?? null,
          paragraph: isPassage ? (body.paragraph ?? null) : null,
          page: body.page ?? null,
          text: body.text ?? null,
          note: body.note ?? null,
          query: isQuery ? (body.query ?? null) : null,
          createdBy: sampleMe.name,
          createdAt: new Date().toISOString(),
        },
        decisions,
      );
  if (aside) tables().setAside.delete(aside[0]);
  const { id: _old, ...rest } = base;
  const made = insertRow(folder.items, rest, 'fi');
  folder.updatedAt = new Date().toISOString();
  return { id: made.id };
}

export function sampleRemoveItem(matterId: string, folderId: string, itemId: string): null {
  const folder = findFolder(matterId, folderId);
  const at = folder.items.findIndex((entry) => entry.id === itemId);
  if (at < 0) throw ITEM_GONE;
  const [removed] = folder.items.splice(at, 1);
  tables().setAside.set(itemId, { folderId, item: removed! });
  folder.updatedAt = new Date().toISOString();
  return null;
}

// Propositions

function findProposition(matterId: string, propositionId: string): PropositionRecord {
  ofCase(matterId, PROPOSITION_GONE);
  const proposition = tables().propositions.find((candidate) => candidate.id === propositionId);
  if (!proposition) throw PROPOSITION_GONE;
  return proposition;
}

export function samplePropositions(matterId: string): { items: PropositionRecord[]; total: number } {
  if (!isSampleCase(matterId)) return { items: [], total: 0 };
  return { items: tables().propositions, total: tables().propositions.length };
}

export function sampleCreateProposition(matterId: string, body: { text: string; issue: string | null }): PropositionRecord {
  ofCase(matterId, PROPOSITION_GONE);
  return insertRow(tables().propositions, { text: body.text, issue: body.issue, place: null, standing: 'NEEDS_AUTHORITY', links: [] }, 'pr');
}

export function sampleEditProposition(matterId: string, propositionId: string, body: { text?: string; issue?: string | null }): PropositionRecord {
  const proposition = findProposition(matterId, propositionId);
  if (body.text !== undefined) proposition.text = body.text;
  if (body.issue !== undefined) proposition.issue = body.issue;
  return proposition;
}

export function sampleDeleteProposition(matterId: string, propositionId: string): null {
  const proposition = findProposition(matterId, propositionId);
  const list = tables().propositions;
  list.splice(list.indexOf(proposition), 1);
  return null;
}

let linkCounter = 100;

export function sampleLink(
  matterId: string,
  propositionId: string,
  body: { authorityId: string; relation: AuthorityRelation; pinCite: string | null },
): PropositionLink {
  const proposition = findProposition(matterId, propositionId);
  if (proposition.links.some((entry) => entry.authorityId === body.authorityId)) throw ALREADY_LINKED;
  if (!tables().decisions.some((entry) => entry.row.id === body.authorityId)) throw refusal(404, 'not_found', 'That authority is no longer here.');
  linkCounter += 1;
  const made = link(`ln-${linkCounter}`, body.authorityId, body.relation, body.pinCite, tables().decisions);
  proposition.links.push(made);
  withStanding(proposition);
  return made;
}

export function sampleEditLink(
  matterId: string,
  propositionId: string,
  linkId: string,
  body: { relation?: AuthorityRelation; pinCite?: string | null },
): PropositionLink {
  const proposition = findProposition(matterId, propositionId);
  const found = proposition.links.find((entry) => entry.id === linkId);
  if (!found) throw LINK_GONE;
  if (body.relation !== undefined) found.relation = body.relation;
  if (body.pinCite !== undefined) found.pinCite = body.pinCite;
  withStanding(proposition);
  return found;
}

export function sampleUnlink(matterId: string, propositionId: string, linkId: string): null {
  const proposition = findProposition(matterId, propositionId);
  const at = proposition.links.findIndex((entry) => entry.id === linkId);
  if (at < 0) throw LINK_GONE;
  proposition.links.splice(at, 1);
  withStanding(proposition);
  return null;
}
