import { cleanup, configure } from '@testing-library/react';
import { afterEach, beforeEach } from 'vitest';

import { setSampleSource } from './service/sampleSource';

// `findBy…` and `waitFor` wait for what they look for this long: a loaded machine can take seconds
// to render what a test waits for, where the library's own second would fail it.
configure({ asyncUtilTimeout: 10_000 });

// As the page does when it loads. Imported here, not above, so that the sample modules load
// after the test file's mocks (of the shell, say) are in place.
beforeEach(async () => {
  setSampleSource((await import('./shared/sample/sampleData')).sampleData);
});

afterEach(() => {
  cleanup();
  window.localStorage.clear();
});
