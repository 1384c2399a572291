// The find bar's commands over the search plugin.
import { Extension } from '@tiptap/core';
import {
  goToMatch, nextIndex, replaceAllMatches, replaceCurrentMatch, searchPlugin, searchState, setSearchTerm,
} from './search';

declare module '@tiptap/core' {
  interface Commands<ReturnType> {
    composerFindReplace: {
      setSearch: (term: string) => ReturnType;
      findNext: (backwards?: boolean) => ReturnType;
      replaceCurrent: (text: string) => ReturnType;
      replaceAll: (text: string) => ReturnType;
    };
  }
}

export const FindReplace = Extension.create({
  name: 'composerFindReplace',

  addCommands() {
    return {
      setSearch: (term) => ({ tr, dispatch }) => {
        if (dispatch) setSearchTerm(tr, term).setMeta('addToHistory', false);
        return true;
      },
      findNext: (backwards = false) => ({ state, tr, dispatch }) => {
        const search = searchState(state);
        if (search.matches.length === 0) return false;
        if (dispatch) goToMatch(tr, search, nextIndex(search.index, search.matches.length, backwards));
        return true;
      },
      replaceCurrent: (text) => ({ state, tr, dispatch }) => {
        const search = searchState(state);
        if (!search.matches[search.index]) return false;
        if (dispatch) replaceCurrentMatch(tr, search, text);
        return true;
      },
      replaceAll: (text) => ({ state, tr, dispatch }) => {
        const search = searchState(state);
        if (search.matches.length === 0) return false;
        if (dispatch) replaceAllMatches(tr, search, text);
        return true;
      },
    };
  },

  addProseMirrorPlugins() {
    return [searchPlugin()];
  },
});
