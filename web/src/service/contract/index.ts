// The Desktop API's shapes under "/api/v1/", one module per group of resources.
//
// Each shape is a zod schema with a type of the same name, built the first time it is used
// (`lazily`), not as the page loads. For a body or a query the type is what the page sends
// (fields with a default may be left out); for an answer it is what the service sends. Check a
// body with `Schema.safeParse(body)` before sending it; answers are read as their types and their
// schemas serve to hold the sample data to the service's shapes.
export * from './notation';
export * from './enums';
export * from './account';
export * from './evidence';
export * from './claims';
export * from './people';
export * from './chronology';
export * from './time';
export * from './reports';
export * from './discovery';
export * from './authority';
export * from './composer';
export * from './ai';
export * from './readIn';
export * from './opening';
export * from './admin';
export * from './dashboard';
