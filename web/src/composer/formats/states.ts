// The jurisdictions by code, and which of them a court's name mentions.

/** In this order: where a text names two states, the earlier one is its state. */
export const STATES: readonly (readonly [code: string, name: string])[] = [
  ['AL', 'Alabama'], ['AK', 'Alaska'], ['AZ', 'Arizona'], ['AR', 'Arkansas'], ['CA', 'California'],
  ['CO', 'Colorado'], ['CT', 'Connecticut'], ['DE', 'Delaware'], ['DC', 'District of Columbia'],
  ['FL', 'Florida'], ['GA', 'Georgia'], ['HI', 'Hawaii'], ['ID', 'Idaho'], ['IL', 'Illinois'],
  ['IN', 'Indiana'], ['IA', 'Iowa'], ['KS', 'Kansas'], ['KY', 'Kentucky'], ['LA', 'Louisiana'],
  ['ME', 'Maine'], ['MD', 'Maryland'], ['MA', 'Massachusetts'], ['MI', 'Michigan'],
  ['MN', 'Minnesota'], ['MS', 'Mississippi'], ['MO', 'Missouri'], ['MT', 'Montana'],
  ['NE', 'Nebraska'], ['NV', 'Nevada'], ['NH', 'New Hampshire'], ['NJ', 'New Jersey'],
  ['NM', 'New Mexico'], ['NY', 'New York'], ['NC', 'North Carolina'], ['ND', 'North Dakota'],
  ['OH', 'Ohio'], ['OK', 'Oklahoma'], ['OR', 'Oregon'], ['PA', 'Pennsylvania'],
  ['RI', 'Rhode Island'], ['SC', 'South Carolina'], ['SD', 'South Dakota'], ['TN', 'Tennessee'],
  ['TX', 'Texas'], ['UT', 'Utah'], ['VT', 'Vermont'], ['VA', 'Virginia'], ['WA', 'Washington'],
  ['WV', 'West Virginia'], ['WI', 'Wisconsin'], ['WY', 'Wyoming'], ['PR', 'Puerto Rico'],
  ['GU', 'Guam'], ['VI', 'U.S. Virgin Islands'], ['MP', 'Northern Mariana Islands'],
];

const NAMES: ReadonlyMap<string, string> = new Map(STATES);

export function stateName(code: string): string | null {
  return NAMES.get(code) ?? null;
}

// Courts of Hawaiʻi write the name with the ʻokina as often as without it.
const SPELLINGS: readonly (readonly [code: string, spelling: string])[] = [
  ...STATES.map(([code, name]) => [code, name.toLowerCase()] as const),
  ['HI', 'hawaiʻi'],
];

/**
 * The states a text names. A name counts only where it is not part of a longer state name found
 * in the same text, so "West Virginia" names West Virginia alone and "Arkansas" never names
 * Kansas.
 */
export function statesNamedIn(text: string | null | undefined): Set<string> {
  const lower = (text ?? '').toLowerCase();
  const found: { code: string; start: number; end: number }[] = [];
  for (const [code, spelling] of SPELLINGS) {
    for (let at = lower.indexOf(spelling); at !== -1; at = lower.indexOf(spelling, at + 1)) {
      found.push({ code, start: at, end: at + spelling.length });
    }
  }
  const named = new Set<string>();
  for (const hit of found) {
    const within = found.some(
      (other) => other.end - other.start > hit.end - hit.start && other.start <= hit.start && hit.end <= other.end,
    );
    if (!within) named.add(hit.code);
  }
  return named;
}

/** The state of a court: the first state of the table that its text names, or null. */
export function stateOfCourt(court: string | null | undefined): string | null {
  const named = statesNamedIn(court);
  return STATES.find(([code]) => named.has(code))?.[0] ?? null;
}
