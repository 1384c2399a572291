// Ask AI: drafting and checking commands answered from the record; proposals enter the document
// as tracked changes by Quorvane for someone to accept.
import type { PanelHost } from '../host';
import { errorText } from '../../../service/errors';
import { showNotice } from '../../../shared/notices';
import { useEditorTick } from '../evidence/editorTick';
import { AiReply } from './AiReply';
import { DeepSearchResults } from './DeepSearchResults';
import { Suggestions } from './Suggestions';
import {
  NO_ACCESS, NO_SELECTION, WORKING, aiCommand, canRun, commandsFor, runLabel, showsInput, type AiCommandKey,
} from './commands';
import { deepSearch, runAiCommand } from './data';
import { COULD_NOT_ANSWER, SUGGESTED } from './reply';
import { buildRequest, selectionText } from './request';
import { aiState, aiStateKey, setAiState, useAiState } from './state';
import { WatchedTarget } from './target';
import '../evidence/panels.css';
import './ai.css';

export function AiPanel({ host }: { host: PanelHost }) {
  const { ctx } = host;
  if (!(ctx.can('assistant.panel') && ctx.can('ai.query'))) {
    return (
      <div className="cp-panel">
        <p className="cp-empty">{NO_ACCESS}</p>
      </div>
    );
  }
  return <AskAi host={host} />;
}

function AskAi({ host }: { host: PanelHost }) {
  const { editor, documentId, ctx } = host;
  const stateKey = aiStateKey(ctx.matterId, documentId);
  useEditorTick(editor);
  const state = useAiState(stateKey);
  const commands = commandsFor(host.canEdit);
  const command = aiCommand(commands.some((c) => c.key === state.mode) ? state.mode : commands[0]!.key);
  const selection = selectionText(editor);
  const ready = canRun(command, state.input, selection) && !state.running;

  const run = async (): Promise<void> => {
    if (!ready) return;
    if (command.key === 'search') {
      setAiState(stateKey, { running: true, error: null, search: null, reply: null, target: null });
      try {
        const search = await deepSearch(ctx.matterId, documentId, state.input);
        setAiState(stateKey, { running: false, search });
      } catch (error) {
        setAiState(stateKey, { running: false, error: errorText(error, COULD_NOT_ANSWER) });
      }
      return;
    }
    const { body, target } = buildRequest(editor, command.key, command.key === 'rewrite' || command.needs === 'instruction' ? state.input : '');
    const watched = new WatchedTarget(editor, target);
    setAiState(stateKey, { running: true, error: null, search: null, reply: null, target: watched, reason: '' });
    try {
      const reply = await runAiCommand(ctx.matterId, documentId, body);
      // A newer question replaced this one meanwhile: its answer is no longer wanted.
      if (aiState(stateKey).target !== watched) return;
      setAiState(stateKey, { running: false, reply });
    } catch (error) {
      if (aiState(stateKey).target !== watched) return;
      setAiState(stateKey, { running: false, error: errorText(error, COULD_NOT_ANSWER), target: null });
    }
  };

  const choose = (key: AiCommandKey): void => setAiState(stateKey, { mode: key, error: null });

  return (
    <div className="cp-panel">
      <section className="cp-section">
        <label className="cp-field">
          <span className="cp-label">Command</span>
          <select className="input" value={command.key} onChange={(event) => choose(event.target.value as AiCommandKey)}>
            {commands.map((c) => (
              <option key={c.key} value={c.key}>{c.label}</option>
            ))}
          </select>
        </label>
        <p className="cp-hint">{command.hint}</p>
        {showsInput(command) && (
          <textarea
            className="input cpq-input"
            rows={3}
            aria-label={command.label}
            placeholder={command.placeholder ?? undefined}
            value={state.input}
            onChange={(event) => setAiState(stateKey, { input: event.target.value })}
            onKeyDown={(event) => {
              if (event.key === 'Enter' && (event.metaKey || event.ctrlKey)) {
                event.preventDefault();
                void run();
              }
            }}
          />
        )}
        {command.needs === 'selection' && selection === '' && <p className="cp-empty">{NO_SELECTION}</p>}
        <div className="cp-actions">
          <button type="button" className="btn primary" disabled={!ready} onClick={() => void run()}>
            {state.running ? WORKING : runLabel(command)}
          </button>
        </div>
        {state.error !== null && <p className="cp-error" role="alert">{state.error}</p>}
      </section>
      {state.search && <DeepSearchResults host={host} answer={state.search} />}
      {state.reply && (
        <AiReply
          host={host}
          reply={state.reply}
          onInserted={() => showNotice(SUGGESTED)}
        />
      )}
      <Suggestions host={host} />
    </div>
  );
}
