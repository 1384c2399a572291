// Block, citation and footnote ids. They are made in the page, offline and in several windows at
// once, so they come from the cryptographic random source rather than a counter.

/** "b" followed by 14 characters of base 36. */
export const BLOCK_ID_PATTERN = /^b[0-9a-z]{14}$/;

export function newBlockId(): string {
  const bytes = crypto.getRandomValues(new Uint8Array(9));
  const digits = Array.from(bytes, (byte) => byte.toString(36).padStart(2, '0')).join('');
  return `b${digits.slice(0, 14)}`;
}
