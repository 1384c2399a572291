// How the reading names the people and companies it finds.
import { PARTY_ROLES as CONTRACT_PARTY_ROLES } from '../../service/contract/labels';

// A non-party the reading finds is only named in the pleading; the other roles read as anywhere.
const PARTY_ROLES: Readonly<Record<string, string>> = { ...CONTRACT_PARTY_ROLES, NON_PARTY: 'Named' };

export function partyRoleLabel(role: unknown): string {
  return (typeof role === 'string' && Object.hasOwn(PARTY_ROLES, role) ? PARTY_ROLES[role] : undefined) ?? 'Party';
}

const ORGANISATION_WORDS = [
  'inc', 'llc', 'l.l.c', 'llp', 'lp', 'ltd', 'corp', 'corporation', 'company', 'co', 'partners', 'group',
  'bank', 'trust', 'holdings', 'ventures', 'associates', 'plc', 'pc', 'pllc', 'n.a', 'foundation',
  'university', 'county', 'city', 'state', 'department',
];

function escaped(word: string): string {
  return word.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
}

// A word on its own: no letter or digit on either side; a point may follow it.
const ORGANISATION = new RegExp(
  `(?<![\\p{L}\\p{N}])(?:${ORGANISATION_WORDS.map(escaped).join('|')})\\.?(?![\\p{L}\\p{N}])`,
  'iu',
);

/** Whether a name reads as a company, a public body or another organisation. */
export function isOrganisation(name: string): boolean {
  return ORGANISATION.test(name);
}

/** Two names are the same party when their keys are equal. */
export function nameKey(name: string): string {
  return name.toLowerCase().replace(/[.,]/g, '').replace(/\s+/g, ' ').trim();
}
