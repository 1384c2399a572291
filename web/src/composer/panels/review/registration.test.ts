import { describe, expect, it } from 'vitest';
import '../all';
import { composerPanels } from '../registry';

describe('the review and compare panels', () => {
  it('open and close the strip, each behind composer.read', () => {
    const all = composerPanels(() => true);
    expect([all[0], all[all.length - 1]].map((panel) => [panel?.key, panel?.label, panel?.capability])).toEqual([
      ['review', 'Review', 'composer.read'],
      ['compare', 'Compare', 'composer.read'],
    ]);
    expect(composerPanels((capability) => capability !== 'composer.read').map((panel) => panel.key)).toEqual(['authority', 'ai'].filter((key) => all.some((panel) => panel.key === key)));
  });
});
