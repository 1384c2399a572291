// An area's context for the tests: a case whose every capability is granted, in a window that
// does nothing when asked to open or show something. A test overrides what it looks at.
import type { AreaContext } from './context';

export function testAreaContext(matterId: string, overrides: Partial<AreaContext> = {}): AreaContext {
  return {
    matterId,
    openArea: () => {},
    openItem: () => {},
    openWindow: () => {},
    quickLook: () => {},
    inspector: false,
    toggleInspector: () => {},
    setStatus: () => {},
    can: () => true,
    readOnly: false,
    askAi: () => {},
    ...overrides,
  };
}
