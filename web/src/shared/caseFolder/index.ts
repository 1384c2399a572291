// A case's folder on this computer, and the views other windows and areas mount for it.
export * from './caseFolder';
export { caseFolderQueries, useCaseFolder, DRIVE_OPEN_STALE_MS } from './queries';
export { FirmDriveButton, type FirmDriveButtonProps } from './FirmDriveButton';
export { FirmDriveViewer, type FirmDriveViewerProps, type FileKind } from './FirmDriveViewer';
export { AddFilesSheet, type AddFilesSheetProps } from './AddFilesSheet';
export { FilesPane, type FilesPaneProps } from './FilesPane';
