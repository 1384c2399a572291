export * from './courtFormat';
export { STATES, stateName, stateOfCourt, statesNamedIn } from './states';
export { CATALOGUE, bestCourtFormat, courtFormatByKey } from './catalogue';
