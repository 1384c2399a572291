// @vitest-environment jsdom
import { cleanup, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';

import { resetSampleData, SAMPLE_MATTER_ID } from '../../../shared/sample';
import type { AreaContext } from '../../../shared/viewContext/context';
import { sampleFact } from '../sample';
import { FactBody } from './FactItem';

afterEach(() => {
  cleanup();
  resetSampleData();
});

function contextWith(capabilities: readonly string[]): AreaContext {
  const none = () => undefined;
  return {
    matterId: SAMPLE_MATTER_ID,
    openArea: none,
    openItem: none,
    openWindow: none,
    quickLook: none,
    inspector: false,
    toggleInspector: none,
    setStatus: none,
    can: (capability) => capabilities.includes(capability),
    readOnly: false,
    askAi: none,
  };
}

const unlinkButtons = () => screen.queryAllByRole('button', { name: /^Unlink / });

describe('a fact’s unlink controls', () => {
  it.each([
    ['with fact.edit', ['fact.edit'], undefined, 3],
    ['when the fact may not be unlinked', ['fact.edit'], false, 0],
    ['without fact.edit', [], undefined, 0],
  ])('%s', (_name, capabilities, unlinkable, shown) => {
    const fact = { ...sampleFact(SAMPLE_MATTER_ID, 'fact-7')!, ...(unlinkable === false ? { unlinkable: false } : {}) };
    render(<FactBody context={contextWith(capabilities)} fact={fact} mode="tab" />);
    expect(unlinkButtons()).toHaveLength(shown);
    expect(screen.getByText('Fact 7')).toBeTruthy();
  });
});
