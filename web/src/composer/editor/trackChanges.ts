// Tracked changes in the editor: the switch, the tracker, and accepting and rejecting.
import { Extension } from '@tiptap/core';
import { resolveTrackedChanges, type TrackedChange } from './changeList';
import { trackerPlugin, type TrackUser, type TrackerSettings } from './tracker';

declare module '@tiptap/core' {
  interface Commands<ReturnType> {
    composerTrackChanges: {
      /** Turns tracking on or off for this user; without a known user nothing is tracked. */
      setTracking: (enabled: boolean, user: TrackUser | null) => ReturnType;
      acceptChanges: (changes: readonly TrackedChange[]) => ReturnType;
      rejectChanges: (changes: readonly TrackedChange[]) => ReturnType;
    };
  }
  interface Storage {
    composerTrackChanges: TrackerSettings;
  }
}

export interface TrackChangesOptions {
  /** The clock the changes' times come from. */
  now: () => Date;
}

export const TrackChanges = Extension.create<TrackChangesOptions, TrackerSettings>({
  name: 'composerTrackChanges',

  addOptions: () => ({ now: () => new Date() }),

  addStorage() {
    return { enabled: false, user: null, now: this.options.now };
  },

  addCommands() {
    return {
      setTracking: (enabled, user) => () => {
        this.storage.enabled = enabled;
        this.storage.user = user;
        return true;
      },
      acceptChanges: (changes) => ({ tr, dispatch }) => {
        if (changes.length === 0) return false;
        if (dispatch) resolveTrackedChanges(tr, changes, 'accept');
        return true;
      },
      rejectChanges: (changes) => ({ tr, dispatch }) => {
        if (changes.length === 0) return false;
        if (dispatch) resolveTrackedChanges(tr, changes, 'reject');
        return true;
      },
    };
  },

  addProseMirrorPlugins() {
    return [trackerPlugin(() => this.storage)];
  },
});
