// The authority card's data: asked for once per authority, paragraph and opinion for the life of
// the page, however often the card is shown; a failed answer shows no card and is not asked again.

export interface AuthorityCardKey {
  authorityId: string;
  paragraph: number | null;
  opinionId: string | null;
}

export interface CardProposition {
  relation: string;
  text: string;
  /** The standing's label, e.g. "Good law". */
  standing: string;
}

export interface AuthorityCardData {
  title: string;
  court: string;
  year: string;
  standing: string;
  propositions: CardProposition[];
  /** The day the data was read, as shown after "Data of". */
  asOf: string;
}

/** Resolves with null when there is no card (a failed or non-OK answer). */
export type AuthorityCardLoader = (key: AuthorityCardKey) => Promise<AuthorityCardData | null>;

export const CARD_HOVER_MS = 450;
export const CARD_WIDTH = 340;
export const CARD_ROOM_BELOW = 220;
export const CARD_INSET = 8;
const PROPOSITION_CHARS = 140;

const cache = new Map<string, Promise<AuthorityCardData | null>>();

function cacheKey(key: AuthorityCardKey): string {
  return JSON.stringify([key.authorityId, key.paragraph, key.opinionId]);
}

export function cardData(loader: AuthorityCardLoader, key: AuthorityCardKey): Promise<AuthorityCardData | null> {
  const name = cacheKey(key);
  let pending = cache.get(name);
  if (!pending) {
    pending = loader(key).catch(() => null);
    cache.set(name, pending);
  }
  return pending;
}

/** For tests: forgets every answer. */
export function clearCardCache(): void {
  cache.clear();
}

export function propositionLine(proposition: CardProposition): string {
  const text = proposition.text.length > PROPOSITION_CHARS ? `${proposition.text.slice(0, PROPOSITION_CHARS)}…` : proposition.text;
  return `${proposition.relation}: ${text} (${proposition.standing.toLowerCase()})`;
}

/**
 * Where the card goes for a citation's box: below it unless 220 pixels do not fit there, kept
 * 8 pixels inside the window.
 */
export function cardPlacement(
  anchor: Pick<DOMRect, 'left' | 'top' | 'bottom'>,
  viewport: { width: number; height: number },
): { left: number; top: number; above: boolean } {
  const above = anchor.bottom + CARD_ROOM_BELOW > viewport.height;
  const maxLeft = Math.max(CARD_INSET, viewport.width - CARD_WIDTH - CARD_INSET);
  const left = Math.min(Math.max(anchor.left, CARD_INSET), maxLeft);
  const top = above ? Math.max(CARD_INSET, anchor.top - 4) : anchor.bottom + 4;
  return { left, top, above };
}

/** A sample answer, for pages that have no authority data of their own. */
export const sampleAuthorityCard: AuthorityCardLoader = async (key) => ({
  title: key.authorityId === 'auth-ortega' ? 'Ortega v. Summit Refrigerated Carriers' : 'Sample v. Authority',
  court: 'Colo.',
  year: '2019',
  standing: 'Good law',
  propositions: [
    {
      relation: 'Supports',
      text: 'A class may be certified where common questions of law or fact predominate over questions affecting only individual members, and a class action is superior to other available methods.',
      standing: 'Good law',
    },
  ],
  asOf: 'March 2, 2026',
});
