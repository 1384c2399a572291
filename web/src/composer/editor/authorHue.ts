// Each author's tracked changes are drawn in a hue of their own, the same in every window and
// session, so the hue comes from the author id alone.

/** The author id's hash (h × 31 + character code, unsigned 32-bit) modulo 360. */
export function authorHue(authorId: string): number {
  let hash = 0;
  for (let i = 0; i < authorId.length; i += 1) {
    hash = (Math.imul(hash, 31) + authorId.charCodeAt(i)) >>> 0;
  }
  return hash % 360;
}
