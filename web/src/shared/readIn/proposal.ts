// What a reading proposes to add, what the user ticked of it, and the sentence that reports it.
import type { Picks } from '../../service/contract';
import { isOrganisation } from './labels';
import type { Part, Proposal, ProposalCount } from './types';

/** The proposal the "part" events make, for a result that carries none. */
export function proposalFromParts(parts: readonly Part[]): Proposal {
  const proposal: Proposal = { parties: [], counts: [], people: [], facts: [], dates: [] };
  const byIndex = new Map<number, ProposalCount>();
  for (const part of parts) {
    switch (part.type) {
      case 'party':
        proposal.parties.push({ name: part.name, role: part.role, kind: isOrganisation(part.name) ? 'ENTITY' : 'INDIVIDUAL' });
        break;
      case 'count': {
        const count: ProposalCount = {
          number: part.number ?? proposal.counts.length + 1,
          title: part.title,
          against: [],
          elements: [],
        };
        proposal.counts.push(count);
        byIndex.set(part.index, count);
        break;
      }
      case 'against': {
        const count = byIndex.get(part.index);
        if (count) count.against = [...part.against];
        break;
      }
      case 'element':
        byIndex.get(part.count)?.elements.push({ title: part.title, paragraphs: [...part.paragraphs] });
        break;
      case 'person':
        proposal.people.push({ fullName: part.fullName, role: part.role });
        break;
      case 'fact':
        proposal.facts.push({ statement: part.statement, paragraphs: [...part.paragraphs] });
        break;
      case 'date':
        proposal.dates.push({ title: part.title, iso: part.iso, display: part.display, paragraphs: [...part.paragraphs] });
        break;
    }
  }
  return proposal;
}

/** The ticks of Review: the three boxes of the pleading and, per list, the ticked positions. */
export interface Ticks {
  caseDetails: boolean;
  pleading: boolean;
  referenced: boolean;
  parties: ReadonlySet<number>;
  counts: ReadonlySet<number>;
  people: ReadonlySet<number>;
  facts: ReadonlySet<number>;
  dates: ReadonlySet<number>;
}

export type TickList = 'counts' | 'facts' | 'parties' | 'people' | 'dates';

function all(length: number): Set<number> {
  return new Set(Array.from({ length }, (_, at) => at));
}

/** Everything ticked, as Review opens. */
export function initialTicks(proposal: Proposal, paragraphs: number, referenced: number): Ticks {
  return {
    caseDetails: true,
    pleading: paragraphs > 0,
    referenced: paragraphs > 0 && referenced > 0,
    parties: all(proposal.parties.length),
    counts: all(proposal.counts.length),
    people: all(proposal.people.length),
    facts: all(proposal.facts.length),
    dates: all(proposal.dates.length),
  };
}

/** The count beside "selected": the pleading's boxes, each referenced document, every item. */
export function selectedCount(ticks: Ticks, referenced: number): number {
  return (
    (ticks.caseDetails ? 1 : 0) +
    (ticks.pleading ? 1 : 0) +
    (ticks.pleading && ticks.referenced ? referenced : 0) +
    ticks.parties.size +
    ticks.counts.size +
    ticks.people.size +
    ticks.facts.size +
    ticks.dates.size
  );
}

function picked(set: ReadonlySet<number>): number[] {
  return [...set].sort((a, b) => a - b);
}

export function picksFrom(proposal: Proposal, ticks: Ticks): Picks {
  return {
    caseDetails: ticks.caseDetails,
    pleading: ticks.pleading,
    // The referenced documents come with the filed text only.
    referenced: ticks.pleading && ticks.referenced,
    parties: picked(ticks.parties).map((at) => proposal.parties[at]!.name),
    counts: picked(ticks.counts).map((at) => proposal.counts[at]!.number),
    people: picked(ticks.people).map((at) => proposal.people[at]!.fullName),
    facts: picked(ticks.facts),
    dates: picked(ticks.dates),
  };
}

export function addedNotice(count: number, title: string | null | undefined): string {
  const from = title && title.trim() !== '' ? title : 'the pleading';
  return `Added ${count} ${count === 1 ? 'item' : 'items'} from ${from}`;
}
