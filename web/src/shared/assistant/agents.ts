// The specialist agents a user can start on a case, in the order the panel lists them. The review
// queue names a suggestion's source by this table too.

export type AgentNeed = 'person' | 'count' | null;

export interface AgentRecord {
  key: string;
  label: string;
  /** What the focus must name before the agent can run. */
  needs: AgentNeed;
}

export const AGENTS: readonly AgentRecord[] = Object.freeze([
  { key: 'TIMELINE', label: 'Timeline agent', needs: null },
  { key: 'CONTRADICTION', label: 'Contradiction agent', needs: null },
  { key: 'DAMAGES', label: 'Damages agent', needs: null },
  { key: 'DISCOVERY', label: 'Discovery agent', needs: null },
  { key: 'GAP', label: 'Unsupported-allegations agent', needs: null },
  { key: 'TRANSACTION', label: 'Transaction agent', needs: null },
  { key: 'WITNESS', label: 'Witness agent', needs: 'person' },
  { key: 'INTERVIEW', label: 'Interview-questions agent', needs: 'person' },
  { key: 'TESTIMONY', label: 'Expected-testimony agent', needs: 'person' },
  { key: 'ELEMENTS', label: 'Elements agent', needs: 'count' },
] satisfies AgentRecord[]);

export function findAgent(key: string): AgentRecord | undefined {
  return AGENTS.find((agent) => agent.key === key);
}

/** "CLOSING_ITEM" → "Closing item". */
export function kindLabel(kind: string): string {
  const words = kind.replace(/_/g, ' ').toLowerCase();
  return words.charAt(0).toUpperCase() + words.slice(1);
}

/** The agent's full label; an unknown key reads like a kind. */
export function agentLabel(key: string): string {
  return findAgent(key)?.label ?? kindLabel(key);
}

/** The agent's name without the word " agent" ("Contradiction"); an unknown key reads like a kind. */
export function agentName(key: string): string {
  const agent = findAgent(key);
  return agent ? agent.label.replace(/ agent$/, '') : kindLabel(key);
}
