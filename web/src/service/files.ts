// Files in and out of the page. Inside the program they go through native dialogs and commands;
// in a browser a save becomes a download and a pick finds nothing.
import { shell } from './shell';

/** A local address for a service file, fetched into the program's temporary folder. */
export async function fileUrlFor(path: string): Promise<string | null> {
  if (!shell.isDesktop()) return null;
  const local = (await shell.invoke('api_fetch_file', { path })) as string;
  return shell.convertFileSrc(local);
}

/** Saves a service file where the user chooses; null when cancelled or in a browser. */
export async function saveServiceFile(path: string, defaultName: string): Promise<string | null> {
  if (!shell.isDesktop()) return null;
  const dest = await shell.dialog.save({ defaultPath: defaultName });
  if (dest === null) return null;
  await shell.invoke('api_save_file', { path, dest });
  return dest;
}

function filterFor(extension: string) {
  return [{ name: extension.toUpperCase(), extensions: [extension] }];
}

function download(blob: Blob, name: string): void {
  const address = URL.createObjectURL(blob);
  const link = document.createElement('a');
  link.href = address;
  link.download = name;
  link.rel = 'noopener';
  document.body.append(link);
  link.click();
  link.remove();
  // The download has taken its copy once the click has been handled.
  setTimeout(() => URL.revokeObjectURL(address), 0);
}

/** The chosen path (or the download's name in a browser); null when cancelled. */
export async function saveTextFile(text: string, name: string, extension: string): Promise<string | null> {
  if (!shell.isDesktop()) {
    download(new Blob([text], { type: 'text/plain' }), name);
    return name;
  }
  const dest = await shell.dialog.save({ defaultPath: name, filters: filterFor(extension) });
  if (dest === null) return null;
  await shell.invoke('save_text_file', { dest, text });
  return dest;
}

export async function saveBytesFile(
  bytes: Uint8Array,
  name: string,
  extension: string,
  mimeType = 'application/octet-stream',
): Promise<string | null> {
  if (!shell.isDesktop()) {
    download(new Blob([bytes.slice()], { type: mimeType }), name);
    return name;
  }
  const dest = await shell.dialog.save({ defaultPath: name, filters: filterFor(extension) });
  if (dest === null) return null;
  await shell.invoke('save_bytes_file', { dest, bytes: Array.from(bytes) });
  return dest;
}

/** Files the user picked for adding; empty when cancelled or in a browser. */
export async function pickFiles(): Promise<string[]> {
  if (!shell.isDesktop()) return [];
  const picked = await shell.dialog.open({ multiple: true, directory: false });
  if (picked === null) return [];
  return Array.isArray(picked) ? picked : [picked];
}

/** A folder the user chose; null when cancelled or in a browser. */
export async function chooseFolder(): Promise<string | null> {
  if (!shell.isDesktop()) return null;
  const picked = await shell.dialog.open({ directory: true, multiple: false });
  return typeof picked === 'string' ? picked : null;
}
