// The Compare panel's key and read: the service compares two versions, or the page does.
import { queryOptions } from '@tanstack/react-query';
import { matterPath, pathSegment } from '../../../service/paths';
import { serviceRead } from '../../../service/request';
import { sampleCompare } from './sample';
import type { CompareResult, CompareSummary, DiffBlock, DiffPiece } from './types';

export const compareKeys = {
  compare: (matterId: string, documentId: string, from: string, to: string, counter: number) =>
    ['composer', matterId, 'panels', 'compare', documentId, from, to, counter] as const,
};

type Loose = Record<string, unknown>;
const record = (value: unknown): Loose => (value && typeof value === 'object' && !Array.isArray(value) ? (value as Loose) : {});
const list = (value: unknown): unknown[] => (Array.isArray(value) ? value : []);
const text = (value: unknown): string => (typeof value === 'string' ? value : '');
const count = (value: unknown): number => (typeof value === 'number' && Number.isFinite(value) ? value : 0);
const texts = (value: unknown): string[] => list(value).filter((entry): entry is string => typeof entry === 'string');

const CHANGES: ReadonlyArray<DiffBlock['change']> = ['same', 'added', 'removed', 'changed'];
const PIECES: ReadonlyArray<DiffPiece['kind']> = ['same', 'ins', 'del'];

function blockOf(value: unknown): DiffBlock {
  const entry = record(value);
  return {
    blockId: text(entry.blockId),
    change: CHANGES.find((change) => change === entry.change) ?? 'same',
    kind: text(entry.kind),
    label: text(entry.label),
    pieces: list(entry.pieces).map((piece) => {
      const p = record(piece);
      return { kind: PIECES.find((kind) => kind === p.kind) ?? 'same', text: text(p.text) };
    }),
  };
}

export function resultOf(value: unknown): CompareResult {
  const entry = record(value);
  const s = record(entry.summary);
  const summary: CompareSummary = {
    added: count(s.added),
    removed: count(s.removed),
    changed: count(s.changed),
    citationsAdded: texts(s.citationsAdded),
    citationsRemoved: texts(s.citationsRemoved),
    figuresAdded: texts(s.figuresAdded),
    figuresRemoved: texts(s.figuresRemoved),
    numberedBefore: count(s.numberedBefore),
    numberedAfter: count(s.numberedAfter),
  };
  return { from: text(entry.from), to: text(entry.to), diff: list(entry.diff).map(blockOf), summary };
}

export async function compareVersions(matterId: string, documentId: string, from: string, to: string): Promise<CompareResult> {
  const query = new URLSearchParams({ from, to }).toString();
  const path = matterPath(matterId, `/composer/${pathSegment(documentId)}/compare?${query}`);
  return resultOf(await serviceRead(path, () => sampleCompare(matterId, documentId, from, to)));
}

export const compareQueries = {
  compare: (matterId: string, documentId: string, from: string, to: string, counter: number) =>
    queryOptions({
      queryKey: compareKeys.compare(matterId, documentId, from, to, counter),
      queryFn: () => compareVersions(matterId, documentId, from, to),
      staleTime: Infinity,
      retry: false,
    }),
};
