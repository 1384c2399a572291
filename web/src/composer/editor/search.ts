// Find and replace. The matches follow the document on every change, so the counter and the
// highlights never point at text that has moved.
import type { Node as PmNode } from '@tiptap/pm/model';
import { Plugin, PluginKey, TextSelection, type EditorState, type Transaction } from '@tiptap/pm/state';
import { Decoration, DecorationSet } from '@tiptap/pm/view';
import { MarkKind } from '../content/document';

export interface SearchMatch {
  from: number;
  to: number;
}

export interface SearchState {
  term: string;
  matches: SearchMatch[];
  /** The current match; -1 before the first `findNext`. */
  index: number;
}

export const searchKey = new PluginKey<SearchState>('composerSearch');

const EMPTY: SearchState = { term: '', matches: [], index: -1 };

function escapeRegExp(text: string): string {
  return text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
}

/**
 * Every case-insensitive occurrence of the term inside one text node. Text already deleted by a
 * tracked change is left out: replacing with tracking on keeps the old text as a deletion, and
 * finding it again would keep the search on the match just replaced.
 */
export function findMatches(doc: PmNode, term: string): SearchMatch[] {
  if (term === '') return [];
  const pattern = new RegExp(escapeRegExp(term), 'giu');
  const matches: SearchMatch[] = [];
  doc.descendants((node, pos) => {
    if (!node.isText) return true;
    if (node.marks.some((mark) => mark.type.name === MarkKind.deletion)) return false;
    const text = node.text ?? '';
    for (const found of text.matchAll(pattern)) {
      matches.push({ from: pos + found.index, to: pos + found.index + found[0].length });
    }
    return false;
  });
  return matches;
}

function withMatches(term: string, index: number, doc: PmNode): SearchState {
  const matches = findMatches(doc, term);
  return { term, matches, index: Math.min(index, matches.length - 1) };
}

type SearchMeta = { term: string } | { index: number };

export function searchPlugin(): Plugin<SearchState> {
  return new Plugin<SearchState>({
    key: searchKey,
    state: {
      init: () => EMPTY,
      apply(tr, value, _old, state) {
        const meta = tr.getMeta(searchKey) as SearchMeta | undefined;
        if (meta && 'term' in meta) return meta.term === '' ? EMPTY : withMatches(meta.term, -1, state.doc);
        const index = meta && 'index' in meta ? meta.index : value.index;
        if (tr.docChanged && value.term !== '') return withMatches(value.term, index, state.doc);
        return index === value.index ? value : { ...value, index: Math.min(index, value.matches.length - 1) };
      },
    },
    props: {
      decorations(state) {
        const search = searchKey.getState(state);
        if (!search || search.matches.length === 0) return null;
        return DecorationSet.create(
          state.doc,
          search.matches.map((match, i) =>
            Decoration.inline(match.from, match.to, {
              class: i === search.index ? 'composer-match composer-match-current' : 'composer-match',
            }),
          ),
        );
      },
    },
  });
}

export function searchState(state: EditorState): SearchState {
  return searchKey.getState(state) ?? EMPTY;
}

export function setSearchTerm(tr: Transaction, term: string): Transaction {
  return tr.setMeta(searchKey, { term });
}

/** Forward to (current + 1) mod count; backward to (current ≤ 0 ? count : current) − 1. */
export function nextIndex(current: number, count: number, backwards: boolean): number {
  if (count === 0) return -1;
  return backwards ? (current <= 0 ? count : current) - 1 : (current + 1) % count;
}

/** The transaction that makes match `index` current, selected and in view. */
export function goToMatch(tr: Transaction, search: SearchState, index: number): Transaction {
  const match = search.matches[index];
  tr.setMeta(searchKey, { index });
  if (match) tr.setSelection(TextSelection.create(tr.doc, match.from, match.to)).scrollIntoView();
  return tr;
}

function replaceMatch(tr: Transaction, match: SearchMatch, text: string): void {
  if (text === '') tr.delete(match.from, match.to);
  else tr.insertText(text, match.from, match.to);
}

/** Replaces the current match and steps back one, so the next `findNext` lands on the match after it. */
export function replaceCurrentMatch(tr: Transaction, search: SearchState, text: string): boolean {
  const match = search.matches[search.index];
  if (!match) return false;
  replaceMatch(tr, match, text);
  tr.setMeta(searchKey, { index: search.index - 1 });
  return true;
}

/** Replaces every match, from the last to the first so the earlier positions hold. */
export function replaceAllMatches(tr: Transaction, search: SearchState, text: string): boolean {
  if (search.matches.length === 0) return false;
  for (let i = search.matches.length - 1; i >= 0; i -= 1) replaceMatch(tr, search.matches[i]!, text);
  return true;
}
