// What the composer's hover card shows for a cited authority: its name, court, year and
// standing, and the propositions this case has linked it to, read through the authority record
// (the service's, or the sample's without it).
import { formatDate } from '../format/format';
import { readAuthority } from './data';
import { relationOf } from './text';

export interface AuthorityCardRequest {
  authorityId: string;
  paragraph: number | null;
  opinionId: string | null;
}

export interface AuthorityCard {
  title: string;
  court: string;
  year: string;
  standing: string;
  propositions: Array<{ relation: string; text: string; standing: string }>;
  asOf: string;
}

/** The card's data for one cited authority of the case; null when it cannot be read. */
export async function authorityCard(matterId: string, request: AuthorityCardRequest): Promise<AuthorityCard | null> {
  const detail = await readAuthority(matterId, request.authorityId).catch(() => null);
  if (!detail) return null;
  return {
    title: detail.shortTitle ?? detail.title,
    court: detail.court ?? '',
    year: detail.decidedAt ? detail.decidedAt.slice(0, 4) : '',
    standing: detail.standing.label,
    propositions: detail.treatment.map((entry) => ({
      relation: relationOf(entry.relation).label,
      text: entry.proposition,
      standing: detail.standing.label,
    })),
    asOf: formatDate(detail.dataAsOf),
  };
}
