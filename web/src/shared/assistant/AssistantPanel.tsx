// The Ask AI panel of a case window: a conversation with the assistant about the case or the item
// in focus, one question at a time, and the specialist agents with their runs.
import { ArrowUp, X } from 'lucide-react';
import { useCallback, useEffect, useLayoutEffect, useRef, useState, type KeyboardEvent } from 'react';

import type { AiFocus, AreaContext } from '../viewContext/context';
import { errorText } from '../../service/errors';
import { localContextFor } from '../caseFolder';
import { countOf } from '../format/format';
import { AgentsTab } from './AgentsTab';
import { askAssistant, COULD_NOT_ANSWER, type AskFocus, type AskProgress } from './assistant';
import { paragraphsOf, withoutHandles, type AssistantAnswer } from './answerText';
import { AnswerView } from './AnswerView';
import { isActive, useAgentRuns } from './useAgentRuns';
import './assistant.css';

export const LOCAL_FILES_OFF = 'AI is off for firm-drive files';

type TurnBody =
  | { kind: 'question'; text: string }
  | { kind: 'answer'; question: string; answer: AssistantAnswer; localFiles: number }
  | { kind: 'error'; text: string }
  | { kind: 'note'; text: string };
type Turn = TurnBody & { id: number };

/** The stage line for a progress event. */
export function stageText(progress: AskProgress): string {
  if (progress.type === 'draft') return 'Writing…';
  if (progress.stage === 'searching') return 'Searching the case…';
  if (progress.stage === 'writing') {
    return typeof progress.sources === 'number' ? `Writing from ${countOf(progress.sources, 'source')}…` : 'Writing from the sources…';
  }
  return 'Checking against sources…';
}

export interface AssistantPanelProps {
  matterId: string;
  focus: AiFocus | null;
  pending: string | null;
  onAsked: () => void;
  onClose: () => void;
  context: AreaContext;
}

export function AssistantPanel({ matterId, focus, pending, onAsked, onClose, context }: AssistantPanelProps) {
  const [tab, setTab] = useState<'ask' | 'agents'>('ask');
  const [turns, setTurns] = useState<Turn[]>([]);
  const [input, setInput] = useState('');
  const [running, setRunning] = useState(false);
  const [stage, setStage] = useState<string | null>(null);
  const [draft, setDraft] = useState<string[] | null>(null);
  const busy = useRef(false);
  const conversationId = useRef<string | null>(null);
  const nextId = useRef(1);
  const live = useRef(true);
  const scroller = useRef<HTMLDivElement>(null);
  const focusRef = useRef<AskFocus | null>(focus as AskFocus | null);
  focusRef.current = focus as AskFocus | null;

  useEffect(() => {
    live.current = true;
    return () => {
      live.current = false;
    };
  }, []);

  const add = useCallback((turn: TurnBody) => {
    const made: Turn = { ...turn, id: nextId.current++ };
    setTurns((list) => [...list, made]);
  }, []);

  const ask = useCallback(
    async (asked: string) => {
      const question = asked.trim();
      if (question === '' || busy.current) return;
      busy.current = true;
      setTab('ask');
      setInput('');
      add({ kind: 'question', text: question });
      setRunning(true);
      setStage('Asking…');
      setDraft(null);
      const about = focusRef.current;
      try {
        const evidenceId = about?.evidenceId ?? null;
        const local = await localContextFor(matterId, evidenceId);
        if (local.blocked && live.current) add({ kind: 'note', text: LOCAL_FILES_OFF });
        const answer = await askAssistant(
          matterId,
          question,
          about,
          conversationId.current,
          (progress) => {
            if (!live.current) return;
            setStage(stageText(progress));
            if (progress.type === 'draft') setDraft(progress.texts.flatMap((text) => paragraphsOf(withoutHandles(text))));
          },
          local.context,
        );
        if (answer.conversationId) conversationId.current = answer.conversationId;
        if (live.current) add({ kind: 'answer', question, answer, localFiles: local.context.length });
      } catch (error) {
        if (live.current) add({ kind: 'error', text: errorText(error, COULD_NOT_ANSWER) });
      } finally {
        busy.current = false;
        if (live.current) {
          setRunning(false);
          setStage(null);
          setDraft(null);
        }
      }
    },
    [add, matterId],
  );

  // A question handed over with the panel is asked once.
  const handed = useRef<string | null>(null);
  useEffect(() => {
    if (pending === null) {
      handed.current = null;
      return;
    }
    if (handed.current === pending) return;
    handed.current = pending;
    onAsked();
    void ask(pending);
  }, [pending, onAsked, ask]);

  useLayoutEffect(() => {
    const element = scroller.current;
    if (element) element.scrollTop = element.scrollHeight;
  }, [turns, stage, draft, tab]);

  const openReview = useCallback(() => context.openArea('review'), [context]);
  const agents = useAgentRuns(matterId, openReview);
  const mayRun = context.can('ai.query') && !context.readOnly;
  const startAgent = async (agent: string, task: string, target: { personId?: string | null; countId?: string | null }) => {
    if (await agents.start(agent, task, target)) setTab('agents');
  };
  const runFromAnswer = (agent: string, task: string) =>
    void startAgent(agent, task, {
      personId: focus && 'personId' in focus ? focus.personId : null,
      countId: focus && 'countId' in focus ? focus.countId : null,
    });

  const label = focus?.label ?? null;
  const prompt = `Ask about ${label ?? 'this case'}`;
  const onKey = (event: KeyboardEvent<HTMLTextAreaElement>) => {
    if (event.key === 'Enter' && !event.shiftKey && !event.nativeEvent.isComposing) {
      event.preventDefault();
      void ask(input);
    }
  };

  return (
    <aside className="ai-panel" aria-label="Ask AI">
      <header className="ai-head">
        <h2>Ask AI</h2>
        <span className="ai-scope" title={label ? `Asking about ${label}` : 'Asking about the whole case'}>
          {label ?? 'This case'}
        </span>
        <span className="spacer" />
        <button type="button" className="icon-btn" aria-label="Close Ask AI" title="Close" onClick={onClose}>
          <X aria-hidden />
        </button>
      </header>
      <div className="ai-tabs" role="tablist" aria-label="Ask AI">
        <button type="button" role="tab" aria-selected={tab === 'ask'} className={tab === 'ask' ? 'on' : ''} onClick={() => setTab('ask')}>
          Ask
        </button>
        <button
          type="button"
          role="tab"
          aria-selected={tab === 'agents'}
          className={tab === 'agents' ? 'on' : ''}
          onClick={() => setTab('agents')}
        >
          Agents
          {agents.runs.some(isActive) && <span className="ai-running">running</span>}
        </button>
      </div>
      <div className="ai-scroll" ref={scroller}>
        {tab === 'ask' ? (
          <div className="ai-conversation" aria-live="polite">
            {turns.length === 0 && !running && <p className="ai-empty">{prompt}</p>}
            {turns.map((turn) => {
              switch (turn.kind) {
                case 'question':
                  return (
                    <p key={turn.id} className="ai-question selectable">
                      {turn.text}
                    </p>
                  );
                case 'note':
                  return (
                    <p key={turn.id} className="ai-note">
                      {turn.text}
                    </p>
                  );
                case 'error':
                  return (
                    <p key={turn.id} className="ai-error" role="alert">
                      {turn.text}
                    </p>
                  );
                case 'answer':
                  return (
                    <AnswerView
                      key={turn.id}
                      question={turn.question}
                      answer={turn.answer}
                      context={context}
                      localFiles={turn.localFiles}
                      mayRun={mayRun}
                      onRun={runFromAnswer}
                      onAsk={(question) => void ask(question)}
                    />
                  );
              }
            })}
            {running && (
              <div className="ai-progress">
                <p className="ai-stage">
                  <span className="spinner" aria-hidden />
                  {stage}
                </p>
                {draft?.map((paragraph, at) => (
                  <p key={at} className="ai-draft">
                    {paragraph}
                  </p>
                ))}
              </div>
            )}
          </div>
        ) : (
          <AgentsTab
            focus={focus}
            runs={agents.runs}
            mayRun={mayRun}
            onRun={(agent, task, target) => void startAgent(agent, task, target)}
            onOpenArea={context.openArea}
            onReview={openReview}
          />
        )}
      </div>
      {tab === 'ask' && (
        <div className="ai-composer">
          <textarea
            className="input"
            rows={2}
            value={input}
            placeholder={prompt}
            aria-label={prompt}
            onChange={(event) => setInput(event.target.value)}
            onKeyDown={onKey}
          />
          <button
            type="button"
            className="btn primary"
            aria-label="Ask"
            title="Ask"
            disabled={running || input.trim() === ''}
            onClick={() => void ask(input)}
          >
            <ArrowUp aria-hidden />
          </button>
        </div>
      )}
    </aside>
  );
}
