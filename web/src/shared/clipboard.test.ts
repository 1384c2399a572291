// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from 'vitest';

import { copyText } from './clipboard';

function useClipboard(writeText: ((text: string) => Promise<void>) | undefined) {
  Object.defineProperty(navigator, 'clipboard', {
    configurable: true,
    value: writeText ? { writeText } : undefined,
  });
}

afterEach(() => {
  useClipboard(undefined);
  vi.restoreAllMocks();
});

describe('copying text', () => {
  it('uses the clipboard when it takes the text', async () => {
    const writeText = vi.fn(async () => undefined);
    useClipboard(writeText);
    await expect(copyText('HFI-0001\nHFI-0002')).resolves.toBe(true);
    expect(writeText).toHaveBeenCalledWith('HFI-0001\nHFI-0002');
  });

  it.each([
    ['refuses', () => Promise.reject(new DOMException('Denied', 'NotAllowedError'))],
    ['is missing', undefined],
  ])('falls back to a hidden text area when the clipboard %s, and restores the focus', async (_, writeText) => {
    useClipboard(writeText);
    const input = document.body.appendChild(document.createElement('input'));
    input.focus();
    let copied = '';
    const exec = vi.fn((command: string) => {
      copied = (document.activeElement as HTMLTextAreaElement).value;
      return command === 'copy';
    });
    document.execCommand = exec;
    await expect(copyText('The answer')).resolves.toBe(true);
    expect(exec).toHaveBeenCalledWith('copy');
    expect(copied).toBe('The answer');
    expect(document.querySelector('textarea')).toBeNull();
    expect(document.activeElement).toBe(input);
    input.remove();
  });

  it('says so when neither way copies', async () => {
    useClipboard(undefined);
    document.execCommand = () => false;
    await expect(copyText('x')).resolves.toBe(false);
  });
});
