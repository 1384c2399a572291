// The panel's Agents tab: the specialists that can run on the case or the item in focus, and the
// runs started from this panel.
import type { AiFocus } from '../viewContext/context';
import type { AgentJob } from '../../service/contract';
import { AGENTS, agentLabel, type AgentRecord } from './agents';

export interface AgentsTabProps {
  focus: AiFocus | null;
  runs: readonly AgentJob[];
  mayRun: boolean;
  onRun: (agent: string, task: string, target: { personId?: string | null; countId?: string | null }) => void;
  onOpenArea: (areaId: string) => void;
  onReview: () => void;
}

function personOf(focus: AiFocus | null): string | null {
  return focus && 'personId' in focus ? focus.personId : null;
}

function countOf(focus: AiFocus | null): string | null {
  return focus && 'countId' in focus ? focus.countId : null;
}

/** The task an agent started from the list is given. */
export function agentTask(agent: AgentRecord, focus: AiFocus | null): string {
  return `${agent.label} on ${focus?.label ?? 'the case'}`;
}

function AgentRow({ agent, focus, mayRun, onRun, onOpenArea }: { agent: AgentRecord } & Omit<AgentsTabProps, 'runs' | 'onReview'>) {
  const person = personOf(focus);
  const count = countOf(focus);
  let control;
  if (agent.needs === 'person' && person === null) {
    control = (
      <button type="button" className="btn" onClick={() => onOpenArea('witnesses')}>
        Open a witness
      </button>
    );
  } else if (agent.needs === 'count' && count === null) {
    control = (
      <button type="button" className="btn" onClick={() => onOpenArea('counts')}>
        Open a count
      </button>
    );
  } else {
    control = (
      <button
        type="button"
        className="btn"
        disabled={!mayRun}
        aria-label={`Run ${agent.label}`}
        onClick={() =>
          onRun(agent.key, agentTask(agent, focus), {
            personId: agent.needs === 'person' ? person : null,
            countId: agent.needs === 'count' ? count : null,
          })
        }
      >
        Run
      </button>
    );
  }
  return (
    <li className="ai-agent">
      <span className="ai-agent-name">{agent.label}</span>
      {control}
    </li>
  );
}

function RunRow({ run, onReview }: { run: AgentJob; onReview: () => void }) {
  let state;
  if (run.status === 'DONE') {
    state = (
      <button type="button" className="ai-link" onClick={onReview}>
        {run.found ?? 0} to review
      </button>
    );
  } else if (run.status === 'FAILED') {
    state = <span className="pill red" title={run.error ?? undefined}>Failed</span>;
  } else {
    state = (
      <span className="ai-run-state">
        <span className="spinner" aria-hidden />
        Running
      </span>
    );
  }
  return (
    <li className="ai-run">
      <span className="ai-agent-name">{agentLabel(run.agent)}</span>
      {state}
    </li>
  );
}

export function AgentsTab(props: AgentsTabProps) {
  return (
    <div className="ai-agents">
      <h3>Specialists</h3>
      <ul className="ai-agent-list" aria-label="Specialists">
        {AGENTS.map((agent) => (
          <AgentRow key={agent.key} agent={agent} {...props} />
        ))}
      </ul>
      {props.runs.length > 0 && (
        <>
          <h3>Runs</h3>
          <ul className="ai-agent-list" aria-label="Runs">
            {props.runs.map((run) => (
              <RunRow key={run.id} run={run} onReview={props.onReview} />
            ))}
          </ul>
        </>
      )}
    </div>
  );
}
