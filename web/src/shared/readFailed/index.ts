export { READ_FALLBACK, ReadFailed, readErrorText, type ReadFailedProps } from './ReadFailed';
export { isRead, READ_DONE, readOf, type QueryRead, type ReadState } from './readState';
