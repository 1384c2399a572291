import { describe, expect, it } from 'vitest';
import './index';
import '../authority/index';
import '../ai/index';
import { composerPanels } from '../registry';

describe('the evidence, authority and Ask AI panels', () => {
  it('register in the strip’s order, each behind its capability', () => {
    const all = composerPanels(() => true).filter((panel) => ['evidence', 'authority', 'ai'].includes(panel.key));
    expect(all.map((panel) => [panel.key, panel.label, panel.capability])).toEqual([
      ['evidence', 'Evidence', 'composer.read'],
      ['authority', 'Authority', 'authority.read'],
      ['ai', 'Ask AI', 'assistant.panel'],
    ]);
    expect(composerPanels((capability) => capability !== 'authority.read').map((panel) => panel.key)).not.toContain('authority');
  });
});
