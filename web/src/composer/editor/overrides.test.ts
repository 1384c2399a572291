import { describe, expect, it } from 'vitest';
import { captionFields } from '../rules/caption';
import type { CaseData } from '../rules/caseData';
import { FROM_THE_MATTER, CHANGED_FOR_DOCUMENT, fieldSource, overridesFromEntries } from './overrides';

const CASE: CaseData = {
  court: 'United States District Court', division: 'Northern District of Texas', caseNumber: '3:26-cv-0142',
  judge: 'Maria Okafor', magistrate: null, juryDemand: true, plaintiffs: ['Harbor Freight Lines, Inc.'],
  defendants: ['Castellan Logistics LLC', 'Dana Whitcombe'], representing: 'Plaintiff',
  firm: { name: 'Reyes & Pike LLP', address: ['1 Main St'], phone: null }, attorneys: [], defaultSignerId: null,
};

const matter = Object.fromEntries(
  Object.entries(captionFields(CASE, {}, 'Motion to Dismiss')).map(([name, field]) => [name, field.value]),
);

describe('caption overrides', () => {
  it('stores a line edited back to the matter’s value as no override, shown as from the matter', () => {
    const changed = overridesFromEntries({ judge: 'Hon. Maria Okafor' }, matter);
    expect(changed).toEqual({ judge: 'Hon. Maria Okafor' });
    expect(fieldSource(captionFields(CASE, changed, 'Motion to Dismiss').judge)).toBe(CHANGED_FOR_DOCUMENT);
    const back = overridesFromEntries({ judge: ' Maria Okafor ' }, matter, changed);
    expect(back).toEqual({});
    expect(fieldSource(captionFields(CASE, back, 'Motion to Dismiss').judge)).toBe(FROM_THE_MATTER);
  });

  it('keeps a multi-line entry that differs, an entry for a blank matter value, and fields not shown', () => {
    const overrides = overridesFromEntries(
      { defendants: 'Castellan Logistics LLC', magistrate: 'Lee Chu', plaintiffs: 'Harbor Freight Lines, Inc.' },
      matter,
      { filer: 'Ada Reyes\nBar No. 1', judge: 'Hon. Okafor' },
    );
    expect(overrides).toEqual({ filer: 'Ada Reyes\nBar No. 1', judge: 'Hon. Okafor', defendants: 'Castellan Logistics LLC', magistrate: 'Lee Chu' });
  });
});
