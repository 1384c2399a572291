// What an end-to-end test may reach inside a page: present only while a WebDriver session drives
// the page (the program starts one only when it is run with --automation), never for a user.
import { registerPendingSave } from '../service/closeGuard';

export interface AutomationHooks {
  registerPendingSave: typeof registerPendingSave;
}

declare global {
  interface Window {
    __QUORVANE_AUTOMATION__?: AutomationHooks;
  }
}

export function installAutomationHooks(): void {
  if (navigator.webdriver !== true) return;
  const hooks: AutomationHooks = Object.freeze({ registerPendingSave });
  Object.defineProperty(window, '__QUORVANE_AUTOMATION__', { value: hooks });
}
