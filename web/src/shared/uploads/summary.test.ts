import { describe, expect, it } from 'vitest';

import { summarize } from './summary';
import type { UploadItem, UploadState } from './uploadQueue';

function item(state: UploadState, sent = 0, total = 0): UploadItem {
  return { id: state, mode: 'upload', matterId: 'm1', file: '/f', name: 'f', fields: { custodian: '', source: '' }, state, sent, total };
}

describe('the queue in the status bar', () => {
  it.each([
    [[item('done'), item('sending'), item('queued')], 'Uploading 2 of 3', false],
    [[item('hashing')], 'Uploading 1 of 1', false],
    [[item('done'), item('failed')], '1 upload failed', true],
    [[item('failed'), item('failed'), item('duplicate')], '2 uploads failed', true],
    [[item('done'), item('duplicate')], '2 added', false],
  ])('%#: reads "%s"', (items, label, failed) => {
    expect(summarize(items)).toMatchObject({ label, failed });
  });

  it.each([
    ['one done, one half sent, one without a size yet', [item('done', 0, 1_000_000), item('sending', 500_000, 1_000_000), item('queued')], 75],
    ['a duplicate counted whole', [item('duplicate', 0, 300), item('waiting', 100, 100)], 100],
    ['no sizes known yet', [item('hashing'), item('queued')], 5],
    ['nothing left to run', [item('done', 10, 10)], null],
  ])('fills the bar with %s', (_, items, percent) => {
    expect(summarize(items).percent).toBe(percent);
  });
});
