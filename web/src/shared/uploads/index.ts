// The upload queue and its status-bar pieces, as other windows and areas use them.
export {
  clearFinishedUploads,
  enqueueUploadLater,
  enqueueUploads,
  pumpUploadQueue,
  retryUpload,
  uploadStore,
  type UploadItem,
  type UploadMode,
  type UploadState,
} from './uploadQueue';
export { UploadStatusButton } from './UploadStatusButton';
export { UploadsPopover } from './UploadsPopover';
