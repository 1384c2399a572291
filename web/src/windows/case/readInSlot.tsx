// The read-in sheet fills its place in the case window.
import { ReadInSheet } from '../../shared/readIn';
import { registerCaseSlot } from '../../areas/registry/caseSlots';

registerCaseSlot('readIn', ReadInSheet);
