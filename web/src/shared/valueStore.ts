// The page's tiny observable value: notices, the undo lists, the upload queue and the
// case-folder counter are all one of these, and views follow them through `useStore`.
import { useSyncExternalStore } from 'react';

export interface ValueStore<T> {
  get(): T;
  /** Subscribers are called at once, in the order they subscribed. */
  set(next: T | ((previous: T) => T)): void;
  subscribe(listener: (value: T) => void): () => void;
}

export function createStore<T>(initial: T): ValueStore<T> {
  let value = initial;
  const listeners: Array<(value: T) => void> = [];
  return {
    get: () => value,
    set(next) {
      value = typeof next === 'function' ? (next as (previous: T) => T)(value) : next;
      for (const listener of [...listeners]) listener(value);
    },
    subscribe(listener) {
      listeners.push(listener);
      return () => {
        const at = listeners.indexOf(listener);
        if (at >= 0) listeners.splice(at, 1);
      };
    },
  };
}

export function useStore<T>(store: ValueStore<T>): T {
  return useSyncExternalStore(store.subscribe, store.get, store.get);
}
