// The assistant fills the case window's Ask AI panel.
import { AssistantPanel } from '../../shared/assistant';
import { registerCaseSlot } from '../../areas/registry/caseSlots';

registerCaseSlot('aiPanel', AssistantPanel);
