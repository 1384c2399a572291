import { cleanup } from '@testing-library/react';
import { afterEach, beforeEach } from 'vitest';

import { setSampleSource } from './service/sampleSource';

// As the page does when it loads. Imported here, not above, so that the sample modules load
// after the test file's mocks (of the shell, say) are in place.
beforeEach(async () => {
  setSampleSource((await import('./shared/sample/sampleData')).sampleData);
});

afterEach(() => {
  cleanup();
  window.localStorage.clear();
});
