export {
  ListFrame,
  ListRows,
  ListView,
  useListStatus,
  type ListFrameProps,
  type ListGridOptions,
  type ListHost,
  type ListRowsProps,
  type ListViewProps,
} from './ListView';
export { openAs, openWays, type OpenHandlers, type OpenTarget, type OpenWay, type RowOpener } from './openWays';
export { useListView, type FilterFields, type ListViewState, type OwnFilter, type SharedFilter } from './useListView';
export { SubTabGrid, type SubTabGridProps } from './SubTabGrid';
