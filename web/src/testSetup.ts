import { afterEach, beforeEach } from 'vitest';

import { setSampleSource } from './service/sampleSource';

// As the page does when it loads. Imported here, not above, so that the sample modules load
// after the test file's mocks (of the shell, say) are in place.
beforeEach(async () => {
  setSampleSource((await import('./shared/sample/sampleData')).sampleData);
});

// A file runs in node unless its first line asks for jsdom (`// @vitest-environment jsdom`): only
// there is there a page to clean up, and only there is Testing Library loaded, so that a file of
// plain logic pays for neither.
if (typeof document !== 'undefined') {
  const { cleanup, configure } = await import('@testing-library/react');

  // `findBy…` and `waitFor` wait for what they look for this long: a loaded machine can take
  // seconds to render what a test waits for, where the library's own second would fail it.
  configure({ asyncUtilTimeout: 10_000 });

  afterEach(() => {
    cleanup();
    window.localStorage.clear();
  });
}
