// The discovery data layer, which the gaps, requests, disclosures, productions and pleadings
// share: every key begins with "discovery" and every write refreshes them all. Live answers are
// mapped into the areas' own records in each family's file; the sample answers those records
// directly. The actions, columns and views import it all from here.
export * from './records';
export type { DocumentBody, PersonBody } from './sample';
export { DISCOVERY, discoveryKeys, isLive, refreshDiscovery } from './dataKeys';
export * from './dataLookups';
export * from './dataGaps';
export * from './dataRequests';
export * from './dataDisclosures';
export * from './dataPleadings';
