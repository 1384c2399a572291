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

/** Saves a service file into `dir` under `name` (the shell joins the path); in a browser it refuses. */
export async function saveServiceFileTo(path: string, dir: string, name: string): Promise<string> {
  if (!shell.isDesktop()) return Promise.reject({ status: 0, code: 'browser', message: 'Saving into a folder needs the desktop app.' });
  const dest = await shell.pathJoin(dir, name);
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

/**
 * Whether this page reaches the computer's files: case folders, the firm drive, native pickers
 * and file drops exist only inside the program. A browser's views offer none of them.
 */
export function localFilesAvailable(): boolean {
  return shell.isDesktop();
}

/** One file the user picked, of the given type; null when cancelled or in a browser. */
export async function pickFile(filter: { name: string; extensions: string[] }): Promise<string | null> {
  if (!shell.isDesktop()) return null;
  const picked = await shell.dialog.open({ multiple: false, filters: [filter] });
  return (Array.isArray(picked) ? picked[0] : picked) ?? null;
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

// Case folders and uploads. These commands exist only inside the program; in a browser each
// wrapper answers what a case without a folder would (nothing found, no text), except the
// writes, which refuse so that nothing the user asked to keep is silently dropped.

/** What `drive_status` reports about a case folder. */
export interface DriveStatus {
  online: boolean;
  writable: boolean;
  files: number;
  bytes: number;
}

/** What `drive_add` answers for a file now in the case folder. */
export interface AddedFile {
  relativePath: string;
  filename: string;
  size: number;
  sha256: string;
  inPlace: boolean;
}

export type UploadStage = 'hashing' | 'sending' | 'waiting' | 'finishing' | 'done';

/** The payload of the "upload" event, tagged with the id the page chose. */
export interface UploadProgress {
  id: string;
  stage: UploadStage;
  sent: number;
  total: number;
}

export interface UploadArgs {
  id: string;
  matterId: string;
  file: string;
  fields: { custodian: string | null; source: string | null };
}

export const OFFLINE_STATUS: DriveStatus = Object.freeze({ online: false, writable: false, files: 0, bytes: 0 });

export const DESKTOP_ONLY_MESSAGE = 'The firm drive needs the desktop app.';

function desktopOnly(): Promise<never> {
  return Promise.reject({ status: 0, code: 'browser', message: DESKTOP_ONLY_MESSAGE });
}

export async function driveStatus(root: string): Promise<DriveStatus> {
  if (!shell.isDesktop()) return { ...OFFLINE_STATUS };
  return (await shell.invoke('drive_status', { root })) as DriveStatus;
}

export async function driveAdd(root: string, subfolder: string, file: string): Promise<AddedFile> {
  if (!shell.isDesktop()) return desktopOnly();
  return (await shell.invoke('drive_add', { root, subfolder, file })) as AddedFile;
}

/** Lets the page load files of the folder through the asset protocol. */
export async function driveAllow(root: string): Promise<void> {
  if (!shell.isDesktop()) return desktopOnly();
  await shell.invoke('drive_allow', { root });
}

export async function driveFingerprint(root: string, relativePath: string): Promise<string | null> {
  if (!shell.isDesktop()) return null;
  return (await shell.invoke('drive_fingerprint', { root, relativePath })) as string;
}

export async function drivePath(root: string, relativePath: string): Promise<string | null> {
  if (!shell.isDesktop()) return null;
  return (await shell.invoke('drive_path', { root, relativePath })) as string;
}

export async function driveText(root: string, relativePath: string): Promise<string> {
  if (!shell.isDesktop()) return '';
  return (await shell.invoke('drive_text', { root, relativePath })) as string;
}

/** The file's text, or null when it does not exist. */
export async function driveRead(root: string, relativePath: string): Promise<string | null> {
  if (!shell.isDesktop()) return null;
  return ((await shell.invoke('drive_read', { root, relativePath })) ?? null) as string | null;
}

export async function driveWrite(root: string, relativePath: string, text: string): Promise<void> {
  if (!shell.isDesktop()) return desktopOnly();
  await shell.invoke('drive_write', { root, relativePath, text });
}

export async function driveReveal(root: string, relativePath: string): Promise<void> {
  if (!shell.isDesktop()) return;
  await shell.invoke('drive_reveal', { root, relativePath });
}

/** The address through which the page may load a local file; null in a browser. */
export function localFileUrl(path: string): string | null {
  return shell.convertFileSrc(path);
}

/** Sends one local file to a case; progress arrives as "upload" events with `args.id`. */
export async function apiUpload(args: UploadArgs): Promise<unknown> {
  if (!shell.isDesktop()) return Promise.reject({ status: 0, code: 'browser', message: 'Uploading needs the desktop app.' });
  return shell.invoke('api_upload', args);
}

/**
 * Posts one local file to a service path as a multipart form, the file under `field`. The program
 * reads and sends the file; a browser has no local file to send, and the call rejects.
 */
export async function postFileMultipart(path: string, file: string, field: string): Promise<unknown> {
  return shell.invoke('api_multipart', { path, file, field });
}

/** Follows every "upload" event of every window; returns the function that stops it. */
export function onUploadProgress(handler: (progress: UploadProgress) => void): () => void {
  return shell.listen('upload', (payload) => handler(payload as UploadProgress));
}
