import { describe, expect, it } from 'vitest';

import { chooseView } from './views';

describe('chooseView', () => {
  it.each([
    ['', { view: 'cases' }],
    ['?view=case&matter=m%201', { view: 'case', matterId: 'm 1' }],
    ['?view=case&matter=M%C3%BCller+%26+Co', { view: 'case', matterId: 'Müller & Co' }],
    ['?view=case', { view: 'cases' }],
    ['?view=case&matter=', { view: 'cases' }],
    ['?view=item&matter=m1&kind=evidence&id=e1', { view: 'item', matterId: 'm1', kind: 'evidence', id: 'e1' }],
    ['?view=item&matter=m1&kind=evidence', { view: 'cases' }],
    ['?view=item&matter=m1&kind=&id=e1', { view: 'cases' }],
    ['?view=prefs', { view: 'prefs', pane: null, matterId: null }],
    ['?view=prefs&pane=ai&matter=m+1', { view: 'prefs', pane: 'ai', matterId: 'm 1' }],
    ['?view=newcase', { view: 'newcase' }],
    ['?view=Case&matter=m1', { view: 'cases' }],
    ['?view=admin', { view: 'cases' }],
  ])('%j', (search, expected) => {
    expect(chooseView(search)).toEqual(expected);
  });
});
