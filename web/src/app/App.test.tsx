import { render, screen } from '@testing-library/react';
import { describe, expect, it } from 'vitest';

import { App } from './App';

describe('App', () => {
  it('says it runs in a browser when there is no native shell', () => {
    render(<App />);
    expect(screen.getByTestId('shell').textContent).toBe('browser');
  });
});
