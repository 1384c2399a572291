// One answer of the assistant in the conversation: its segments with headings, chips and pills,
// what the record lacks, the suggested agent runs, the keep bar and the follow-up questions.
import { Copy, FileDown, Printer } from 'lucide-react';

import type { AreaContext } from '../viewContext/context';
import { saveBytesFile } from '../../service/files';
import { printPage } from '../../service/windows';
import { copyText } from '../clipboard';
import { showNotice } from '../notices';
import { findAgent } from './agents';
import {
  answerBlocks,
  answerPlainText,
  chipItem,
  NOT_IN_RECORD,
  wordFileName,
  type AnswerAction,
  type AnswerSegment,
  type AssistantAnswer,
  type Chip,
  type Piece,
} from './answerText';
import { printAnswer } from './printAnswer';
import { answerDocx } from './wordAnswer';

const DOCX_MIME = 'application/vnd.openxmlformats-officedocument.wordprocessingml.document';
export const INFERENCE_TIP = 'Drawn from the sources, not stated in them · needs review';

export function ChipButton({ chip, context }: { chip: Chip; context: AreaContext }) {
  const item = chipItem(chip);
  if (!item) {
    return (
      <span className="ai-chip inert" title={chip.detail ?? undefined}>
        {chip.label}
      </span>
    );
  }
  return (
    <button
      type="button"
      className="ai-chip"
      title={chip.detail ?? undefined}
      onClick={() => context.openItem(item, chip.id!, chip.label)}
    >
      {chip.label}
    </button>
  );
}

function Pieces({ pieces, context }: { pieces: readonly Piece[]; context: AreaContext }) {
  return (
    <>
      {pieces.map((piece, at) =>
        'chip' in piece ? <ChipButton key={at} chip={piece.chip} context={context} /> : <span key={at}>{piece.text}</span>,
      )}
    </>
  );
}

function trustPill(trust: AnswerSegment['trust']): { text: string; tone: string; tip: string } {
  if (trust.status === 'VERIFIED') return { text: 'Checked', tone: 'green', tip: trust.derived.join('\n') };
  if (trust.status === 'FAILED') return { text: 'Failed a check', tone: 'red', tip: trust.failures.map((failure) => failure.message).join('\n') };
  return { text: 'Not fully checked', tone: 'amber', tip: trust.notes.join('\n') };
}

function Pills({ segment }: { segment: AnswerSegment }) {
  const trust = trustPill(segment.trust);
  return (
    <div className="ai-pills">
      <span className={`pill ${trust.tone}`} title={trust.tip || undefined}>
        {trust.text}
      </span>
      {segment.inference && (
        <span className="pill violet" title={INFERENCE_TIP}>
          Inference
        </span>
      )}
    </div>
  );
}

function ActionRow({ action, mayRun, onRun }: { action: AnswerAction; mayRun: boolean; onRun: (agent: string, task: string) => void }) {
  const agent = action.type === 'run_specialist' && action.agent ? findAgent(action.agent) : undefined;
  if (action.type === 'run_specialist') {
    return (
      <div className="ai-action">
        <span className="pill violet">Suggested · needs review</span>
        <p>{action.task}</p>
        {action.reason && <p className="ai-muted">{action.reason}</p>}
        {mayRun && agent && action.task && (
          <button type="button" className="btn" onClick={() => onRun(agent.key, action.task!)}>
            Run {agent.label}
          </button>
        )}
      </div>
    );
  }
  return (
    <div className="ai-action">
      <span className="pill violet">Suggested · needs review</span>
      <p>{action.instruction}</p>
      <p className="ai-muted">Drafting comes with Composer</p>
    </div>
  );
}

async function copyAnswer(question: string, answer: AssistantAnswer): Promise<void> {
  if (await copyText(answerPlainText(question, answer))) showNotice('Answer copied');
  else showNotice('The answer could not be copied.', { tone: 'error' });
}

async function saveAnswer(question: string, answer: AssistantAnswer): Promise<void> {
  try {
    const bytes = await answerDocx(question, answer);
    const saved = await saveBytesFile(bytes, wordFileName(question), 'docx', DOCX_MIME);
    if (saved !== null) showNotice('Answer saved');
  } catch {
    showNotice('The answer could not be saved.', { tone: 'error' });
  }
}

async function printIt(question: string, answer: AssistantAnswer): Promise<void> {
  try {
    await printAnswer(question, answer, printPage);
  } catch {
    showNotice('Printing didn’t start.', { tone: 'error' });
  }
}

export interface AnswerViewProps {
  question: string;
  answer: AssistantAnswer;
  context: AreaContext;
  /** Files read from the firm drive for this answer. */
  localFiles: number;
  mayRun: boolean;
  onRun: (agent: string, task: string) => void;
  onAsk: (question: string) => void;
}

export function AnswerView({ question, answer, context, localFiles, mayRun, onRun, onAsk }: AnswerViewProps) {
  const blocks = answerBlocks(answer);
  return (
    <article className="ai-answer" aria-label="Answer">
      {localFiles > 0 && (
        <p className="ai-local" title="The text was sent with this question only and was not stored.">
          {localFiles === 1 ? '1 file read from firm drive · not stored' : `${localFiles} files read from firm drive · not stored`}
        </p>
      )}
      {blocks.map((block, at) => (
        <section key={at} className="ai-segment">
          {block.heading && <h3>{block.heading}</h3>}
          {block.paragraphs.map((pieces, index) => (
            <p key={index} className="selectable">
              <Pieces pieces={pieces} context={context} />
              {index === block.paragraphs.length - 1 &&
                block.trailing.map((chip, n) => <ChipButton key={`t${n}`} chip={chip} context={context} />)}
            </p>
          ))}
          {block.paragraphs.length === 0 && block.trailing.length > 0 && (
            <p>
              {block.trailing.map((chip, n) => (
                <ChipButton key={n} chip={chip} context={context} />
              ))}
            </p>
          )}
          <Pills segment={block.segment} />
        </section>
      ))}
      {answer.missing && (
        <section className="ai-missing">
          <h3>{NOT_IN_RECORD}</h3>
          <p className="selectable">{answer.missing}</p>
        </section>
      )}
      {answer.actions.map((action, at) => (
        <ActionRow key={at} action={action} mayRun={mayRun} onRun={onRun} />
      ))}
      <div className="ai-keep">
        <span className="ai-keep-label">AI answer · needs review</span>
        <span className="spacer" />
        <button type="button" className="icon-btn" title="Copy" aria-label="Copy" onClick={() => void copyAnswer(question, answer)}>
          <Copy aria-hidden />
        </button>
        <button type="button" className="icon-btn" title="Save as Word…" aria-label="Save as Word…" onClick={() => void saveAnswer(question, answer)}>
          <FileDown aria-hidden />
        </button>
        <button type="button" className="icon-btn" title="Print" aria-label="Print" onClick={() => void printIt(question, answer)}>
          <Printer aria-hidden />
        </button>
      </div>
      {answer.followUps.length > 0 && (
        <ul className="ai-followups">
          {answer.followUps.map((followUp) => (
            <li key={followUp}>
              <button type="button" className="ai-link" onClick={() => onAsk(followUp)}>
                {followUp}
              </button>
            </li>
          ))}
        </ul>
      )}
    </article>
  );
}
