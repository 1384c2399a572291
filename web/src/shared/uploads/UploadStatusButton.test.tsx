// @vitest-environment jsdom
import { fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';

import { uploadStore, type UploadItem, type UploadState } from './uploadQueue';
import { UploadStatusButton } from './UploadStatusButton';

function item(id: string, state: UploadState, extra: Partial<UploadItem> = {}): UploadItem {
  return { id, mode: 'upload', matterId: 'm1', file: `/a/${id}`, name: id, fields: { custodian: '', source: '' }, state, sent: 0, total: 0, ...extra };
}

afterEach(() => uploadStore.set([]));

describe('the status-bar button', () => {
  it('draws nothing while the queue is empty', () => {
    const { container } = render(<UploadStatusButton />);
    expect(container.childElementCount).toBe(0);
  });

  it('opens the list on a click and closes it on a press outside or a second click', () => {
    uploadStore.set([item('a.pdf', 'sending', { sent: 1536, total: 3 * 1024 * 1024 })]);
    render(
      <div>
        <UploadStatusButton />
        <p>elsewhere</p>
      </div>,
    );
    const button = screen.getByRole('button', { name: /Uploading 1 of 1/ });
    fireEvent.mouseDown(button);
    fireEvent.click(button);
    expect(screen.getByText('2 KB of 3.0 MB')).toBeTruthy();

    fireEvent.mouseDown(screen.getByText('Uploads'));
    expect(screen.queryByText('Uploads')).not.toBeNull();
    fireEvent.mouseDown(screen.getByText('elsewhere'));
    expect(screen.queryByText('Uploads')).toBeNull();

    fireEvent.mouseDown(button);
    fireEvent.click(button);
    fireEvent.mouseDown(button);
    fireEvent.click(button);
    expect(screen.queryByText('Uploads')).toBeNull();
  });
});

describe('the list of uploads', () => {
  it.each([
    ['queued', {}, 'Waiting'],
    ['hashing', {}, 'Fingerprinting'],
    ['waiting', {}, 'Connection dropped · retrying'],
    ['finishing', { sent: 900, total: 900 }, '900 B of 900 B'],
    ['done', { code: 'PX-0214' }, 'PX-0214'],
    ['duplicate', { code: 'PX-0003' }, 'Already in evidence as PX-0003'],
    ['failed', { error: 'That isn’t a file.' }, 'That isn’t a file.'],
  ] as const)('shows a %s item as "%s"', (state, extra, line) => {
    uploadStore.set([item('a.pdf', state, extra)]);
    render(<UploadStatusButton />);
    fireEvent.click(screen.getByRole('button'));
    expect(screen.getByText(line)).toBeTruthy();
  });

  it('retries a failed item and clears the finished ones', () => {
    uploadStore.set([item('done.pdf', 'done', { code: 'PX-1' }), item('bad.pdf', 'failed', { error: 'No.' }), item('c.pdf', 'hashing'), item('d.pdf', 'sending')]);
    render(<UploadStatusButton />);
    fireEvent.click(screen.getByRole('button', { name: /Uploading 3 of 4/ }));

    fireEvent.click(screen.getByRole('button', { name: 'Clear finished' }));
    expect(uploadStore.get().map((each) => each.name)).toEqual(['bad.pdf', 'c.pdf', 'd.pdf']);
    fireEvent.click(screen.getByRole('button', { name: 'Retry' }));
    expect(uploadStore.get()[0]).toMatchObject({ state: 'queued' });
    expect(uploadStore.get()[0]!.error).toBeUndefined();
  });
});
