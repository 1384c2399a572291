// @vitest-environment jsdom
import { beforeEach, describe, expect, it, vi } from 'vitest';

import { chooseFolder, pickFiles, saveBytesFile, saveServiceFile, saveTextFile } from './files';
import { fakeInternals } from './shell.fake';

vi.mock('./shell', async (real) => (await import('./shell.fake')).mockShellModule(await real()));

describe('saving files in the program', () => {
  beforeEach(() => {
    fakeInternals.reset();
    fakeInternals.handle('save_text_file', () => null);
    fakeInternals.handle('save_bytes_file', () => null);
    fakeInternals.handle('api_save_file', () => null);
  });

  it.each([
    ['a service file', () => saveServiceFile('/api/v1/matters/m/evidence/e/download', 'EX-1.pdf')],
    ['a text file', () => saveTextFile('a,b', 'audit.csv', 'csv')],
    ['bytes', () => saveBytesFile(new Uint8Array([1, 2]), 'brief.docx', 'docx')],
  ])('gives null and runs no command when the dialog for %s is cancelled', async (_, save) => {
    fakeInternals.handle('plugin:dialog|save', () => null);
    await expect(save()).resolves.toBeNull();
    expect(fakeInternals.calls.map((call) => call.cmd)).toEqual(['plugin:dialog|save']);
  });

  it('asks with the name and one filter, then writes where the user chose', async () => {
    fakeInternals.handle('plugin:dialog|save', () => '/home/a/brief.docx');
    await expect(saveBytesFile(new Uint8Array([80, 75]), 'brief.docx', 'docx')).resolves.toBe('/home/a/brief.docx');
    expect(fakeInternals.calls).toEqual([
      {
        cmd: 'plugin:dialog|save',
        args: { options: { defaultPath: 'brief.docx', filters: [{ name: 'DOCX', extensions: ['docx'] }] } },
      },
      { cmd: 'save_bytes_file', args: { dest: '/home/a/brief.docx', bytes: [80, 75] } },
    ]);
  });
});

describe('picking in the program', () => {
  beforeEach(() => fakeInternals.reset());

  it.each([
    ['/a.pdf', ['/a.pdf']],
    [['/a.pdf', '/b.pdf'], ['/a.pdf', '/b.pdf']],
    [null, []],
  ])('pickFiles of a dialog answer %j', async (answer, expected) => {
    fakeInternals.handle('plugin:dialog|open', () => answer);
    await expect(pickFiles()).resolves.toEqual(expected);
    expect(fakeInternals.argsOf('plugin:dialog|open')).toEqual([{ options: { multiple: true, directory: false } }]);
  });

  it('chooseFolder gives the one folder or null', async () => {
    fakeInternals.handle('plugin:dialog|open', () => '/cases/acme');
    await expect(chooseFolder()).resolves.toBe('/cases/acme');
    fakeInternals.handle('plugin:dialog|open', () => null);
    await expect(chooseFolder()).resolves.toBeNull();
  });
});

describe('in a browser', () => {
  beforeEach(() => {
    fakeInternals.reset();
    fakeInternals.desktop = false;
  });

  it('has nothing to pick and nothing to fetch from the service', async () => {
    await expect(pickFiles()).resolves.toEqual([]);
    await expect(chooseFolder()).resolves.toBeNull();
    await expect(saveServiceFile('/api/v1/x', 'x.pdf')).resolves.toBeNull();
  });

  it('downloads a text file under its name', async () => {
    const created = vi.fn((_: Blob | MediaSource) => 'blob:fake');
    URL.createObjectURL = created;
    URL.revokeObjectURL = vi.fn();
    const click = vi.spyOn(HTMLAnchorElement.prototype, 'click').mockImplementation(() => {});

    await expect(saveTextFile('hello', 'notes.txt', 'txt')).resolves.toBe('notes.txt');
    expect(click).toHaveBeenCalledOnce();
    const blob = created.mock.calls[0]![0] as Blob;
    expect(blob.type).toBe('text/plain');
    await expect(blob.text()).resolves.toBe('hello');
    click.mockRestore();
  });
});
