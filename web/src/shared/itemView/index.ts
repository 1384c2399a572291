export * from './ItemViewState';
