export * from './columns';
export * from './filter';
export * from './selection';
export * from './sort';
export { ContextMenu, type MenuEntry, type MenuItem } from './ContextMenu';
export { ListGrid, type ListGridProps } from './ListGrid';
export { ListToolbar, SubTabs, type SubTab, type SubTabsProps } from './ListToolbar';
