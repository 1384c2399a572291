// The assistant: the Ask AI panel, its calls and the agent table other parts read.
export * from './agents';
export { askAssistant, runAgent, pollAgentRun, focusBody, askBody, type AskFocus, type AskProgress } from './assistant';
export { AssistantPanel, type AssistantPanelProps } from './AssistantPanel';
