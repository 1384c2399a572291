// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

import { DEFAULT_SERVER } from './auth';
import { fakeInternals } from './shell.fake';
import { NOT_A_SERVICE_PAGE, openCaseWindow, openItemWindow, openServicePage, openSettings, setWindowTitle } from './windows';

vi.mock('./shell', async (real) => (await import('./shell.fake')).mockShellModule(await real()));

describe('window wrappers in a browser', () => {
  let opened: string[] = [];
  beforeEach(() => {
    fakeInternals.reset();
    fakeInternals.desktop = false;
    opened = [];
    vi.spyOn(window, 'open').mockImplementation((address) => {
      opened.push(String(address));
      return null;
    });
  });
  afterEach(() => vi.restoreAllMocks());

  it('encodes every value it puts into an address', async () => {
    await openItemWindow('M&1', 'evidence', 'EX 1/2', 'EX 1/2');
    await openSettings('ai&view=case', 'm 1');
    await openSettings(null, null);
    expect(opened).toEqual([
      '?view=item&matter=M%261&kind=evidence&id=EX+1%2F2',
      '?view=prefs&pane=ai%26view%3Dcase&matter=m+1',
      '?view=prefs',
    ]);
  });

  it.each(['/billing', '/', '/usage?from=1#top'])('opens the service page %j', async (path) => {
    await openServicePage(path);
    expect(opened).toEqual([DEFAULT_SERVER + path]);
  });

  it.each(['', 'billing', '//evil.example/x', '//'])('refuses %j, which is not a page of the service', async (path) => {
    await expect(openServicePage(path)).rejects.toBe(NOT_A_SERVICE_PAGE);
    expect(opened).toEqual([]);
  });
});

describe('window wrappers in the program', () => {
  beforeEach(() => fakeInternals.reset());

  it('passes the settings pane and matter, or null for each', async () => {
    fakeInternals.handle('open_prefs', () => null);
    await openSettings('ai', 'm 1');
    await openSettings();
    expect(fakeInternals.argsOf('open_prefs')).toEqual([
      { pane: 'ai', matterId: 'm 1' },
      { pane: null, matterId: null },
    ]);
  });

  it('refuses another host before asking the native side', async () => {
    await expect(openServicePage('//evil.example')).rejects.toBe(NOT_A_SERVICE_PAGE);
    expect(fakeInternals.calls).toEqual([]);
  });

  // A title bar draws plain text: an override in a name would turn "txt.exe" into "exe.txt", and
  // everything after it round ("Overview" into "weivrevO").
  it('titles windows with the service’s names in their written order', async () => {
    for (const cmd of ['plugin:window|set_title', 'open_item', 'open_case']) fakeInternals.handle(cmd, () => null);
    await setWindowTitle('Harlow \u202Ev. Brightline \u2014 Overview');
    await openItemWindow('m1', 'evidence', 'ev-1', 'HFI-0001 \u00b7 Invoice \u202Etxt.exe');
    await openCaseWindow({ id: 'm2', name: '\u2067Okafor\u2069 v. \u202BState\u202C' });
    expect(fakeInternals.argsOf('plugin:window|set_title')).toEqual([{ value: 'Harlow v. Brightline \u2014 Overview' }]);
    expect(document.title).toBe('Harlow v. Brightline \u2014 Overview');
    expect(fakeInternals.argsOf('open_item')).toEqual([{ matterId: 'm1', kind: 'evidence', id: 'ev-1', title: 'HFI-0001 \u00b7 Invoice txt.exe' }]);
    expect(fakeInternals.argsOf('open_case')).toEqual([{ matterId: 'm2', title: 'Okafor v. State' }]);
  });
});
