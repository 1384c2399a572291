// The word diff of two texts: tokens, then the longest common subsequence of them.
import type { DiffPiece, PieceKind } from './types';

/** Past this many token pairs the table would be too large: the texts are swapped whole. */
export const DIFF_LIMIT = 1_500_000;

const TOKEN = /\s+|[\p{L}\p{N}'’$%.,-]+|[^]/gu;

export function tokens(text: string): string[] {
  return text.match(TOKEN) ?? [];
}

function push(pieces: DiffPiece[], kind: PieceKind, text: string): void {
  if (text === '') return;
  const last = pieces[pieces.length - 1];
  if (last && last.kind === kind) last.text += text;
  else pieces.push({ kind, text });
}

export function wordDiff(before: string, after: string): DiffPiece[] {
  const a = tokens(before);
  const b = tokens(after);
  const pieces: DiffPiece[] = [];
  if (a.length * b.length > DIFF_LIMIT) {
    push(pieces, 'del', before);
    push(pieces, 'ins', after);
    return pieces;
  }
  const width = b.length + 1;
  // lengths[i][j]: the common subsequence of a[i..] and b[j..].
  const lengths = new Uint32Array((a.length + 1) * width);
  for (let i = a.length - 1; i >= 0; i -= 1) {
    for (let j = b.length - 1; j >= 0; j -= 1) {
      lengths[i * width + j] = a[i] === b[j]
        ? lengths[(i + 1) * width + j + 1]! + 1
        : Math.max(lengths[(i + 1) * width + j]!, lengths[i * width + j + 1]!);
    }
  }
  let i = 0;
  let j = 0;
  while (i < a.length && j < b.length) {
    if (a[i] === b[j]) {
      push(pieces, 'same', a[i]!);
      i += 1;
      j += 1;
    } else if (lengths[(i + 1) * width + j]! >= lengths[i * width + j + 1]!) {
      push(pieces, 'del', a[i]!);
      i += 1;
    } else {
      push(pieces, 'ins', b[j]!);
      j += 1;
    }
  }
  for (; i < a.length; i += 1) push(pieces, 'del', a[i]!);
  for (; j < b.length; j += 1) push(pieces, 'ins', b[j]!);
  return pieces;
}
