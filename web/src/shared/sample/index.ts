// What the areas use to answer without the service: the tables, the world, the refusals and
// the shared rules of evidence intake, opening cases and agent runs.
export * from './registry';
export * from './refusals';
export * from './world';
export * from './evidence';
export * from './agents';
export * from './matters';
export * from './tables';
export { sampleData } from './sampleData';
