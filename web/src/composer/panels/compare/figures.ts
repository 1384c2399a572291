// What the comparison's summary counts besides blocks: the evidence cited and the figures stated.
const MONTH = String.raw`(?:Jan(?:uary|\.)?|Feb(?:ruary|\.)?|Mar(?:ch|\.)?|Apr(?:il|\.)?|May|June?|July?|Aug(?:ust|\.)?|Sept?(?:ember|\.)?|Oct(?:ober|\.)?|Nov(?:ember|\.)?|Dec(?:ember|\.)?)`;

// One pattern, so "$1,250,000" counts once as money rather than again as a bare number.
const FIGURE = new RegExp(
  [
    String.raw`\$\s?\d[\d,]*(?:\.\d+)?`,
    String.raw`\b${MONTH}\s+\d{1,2}(?:st|nd|rd|th)?,?\s+\d{4}\b`,
    String.raw`\b\d{1,2}(?:st|nd|rd|th)?\s+${MONTH}\s+\d{4}\b`,
    String.raw`\b\d{4}-\d{2}-\d{2}\b`,
    String.raw`\b\d{1,2}[/.-]\d{1,2}[/.-]\d{2,4}\b`,
    String.raw`\b\d+(?:\.\d+)?\s?%`,
    String.raw`\b\d{1,3}(?:,\d{3})+(?:\.\d+)?\b`,
  ].join('|'),
  'gu',
);

const CITES = /\[cites (.+?)(?: at \d+)?\]/g;

const collapse = (text: string) => text.replace(/\s+/g, ' ').trim();

export function figuresIn(text: string): Set<string> {
  return new Set(Array.from(text.matchAll(FIGURE), (match) => collapse(match[0])));
}

export function citationsIn(text: string): Set<string> {
  return new Set(Array.from(text.matchAll(CITES), (match) => collapse(match[1]!)));
}

/** What the second set holds that the first lacks, in the order it was found. */
export function added(before: ReadonlySet<string>, after: ReadonlySet<string>): string[] {
  return [...after].filter((entry) => !before.has(entry));
}
