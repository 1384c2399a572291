export { NewCaseWindow } from './newCase/NewCaseWindow';
