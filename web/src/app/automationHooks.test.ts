// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from 'vitest';

import { installAutomationHooks } from './automationHooks';

describe('the automation hooks', () => {
  afterEach(() => vi.unstubAllGlobals());

  it('are not there for a page that no WebDriver session drives', () => {
    installAutomationHooks();
    expect(window.__QUORVANE_AUTOMATION__).toBeUndefined();
  });

  it('hand a driven page the close guard’s registration, frozen', () => {
    vi.stubGlobal('navigator', { ...navigator, webdriver: true });
    installAutomationHooks();
    const hooks = window.__QUORVANE_AUTOMATION__;
    expect(typeof hooks?.registerPendingSave).toBe('function');
    expect(Object.isFrozen(hooks)).toBe(true);
  });
});
