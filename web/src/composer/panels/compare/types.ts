// A comparison of two versions, as the service answers it and the page computes it.
export type BlockChange = 'same' | 'added' | 'removed' | 'changed';
export type PieceKind = 'same' | 'ins' | 'del';

export interface DiffPiece {
  kind: PieceKind;
  text: string;
}

export interface DiffBlock {
  blockId: string;
  change: BlockChange;
  kind: string;
  label: string;
  pieces: DiffPiece[];
}

export interface CompareSummary {
  added: number;
  removed: number;
  changed: number;
  citationsAdded: string[];
  citationsRemoved: string[];
  figuresAdded: string[];
  figuresRemoved: string[];
  numberedBefore: number;
  numberedAfter: number;
}

export interface CompareResult {
  from: string;
  to: string;
  diff: DiffBlock[];
  summary: CompareSummary;
}
