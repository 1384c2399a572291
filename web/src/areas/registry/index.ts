// The contribution point of the areas of case work: what an area is, what a view is given, and
// where an area's views are registered.
export * from './areas';
export * from './views';
export { AreaViewHost, ItemViewHost, hasItemView, ITEM_PLACEHOLDER_PHASE } from './ViewHost';
export { Placeholder } from './Placeholder';
