// Printing an answer: its content built as elements holding text (the question and the answer
// are the user's and the service's words, never markup), placed in a print-only element for the
// one print, and taken away afterwards.
import { answerBlocks, blockParagraphs, CLOSING_LINE, NOT_IN_RECORD, type AssistantAnswer } from './answerText';

export const PRINT_CLASS = 'ai-print';
/** A mouse press this soon after printing started belongs to the print dialog, not to the page. */
const PRESS_GRACE_MS = 300;

function element(tag: string, text: string): HTMLElement {
  const made = document.createElement(tag);
  made.textContent = text;
  return made;
}

export function printElement(question: string, answer: AssistantAnswer): HTMLElement {
  const root = document.createElement('div');
  root.className = PRINT_CLASS;
  root.append(element('h1', question));
  for (const block of answerBlocks(answer)) {
    if (block.heading) root.append(element('h2', block.heading));
    for (const line of blockParagraphs(block)) root.append(element('p', line));
  }
  if (answer.missing) root.append(element('h2', NOT_IN_RECORD), element('p', answer.missing));
  const closing = element('p', CLOSING_LINE);
  closing.className = 'closing';
  root.append(closing);
  return root;
}

/**
 * Prints the answer through `print`. The element stays until the page says printing is over
 * ("afterprint"), or until the next mouse press from 300 ms on: the print dialog may hand the
 * page back before the printout has been drawn, so the answer of `print` alone is too early.
 */
export async function printAnswer(question: string, answer: AssistantAnswer, print: () => Promise<void>): Promise<void> {
  for (const old of document.querySelectorAll(`.${PRINT_CLASS}`)) old.remove();
  const root = printElement(question, answer);
  document.body.append(root);
  const started = Date.now();
  const remove = () => {
    root.remove();
    window.removeEventListener('mousedown', onPress, true);
    window.removeEventListener('afterprint', remove);
  };
  const onPress = () => {
    if (Date.now() - started >= PRESS_GRACE_MS) remove();
  };
  window.addEventListener('mousedown', onPress, true);
  window.addEventListener('afterprint', remove);
  try {
    await print();
  } catch (error) {
    remove();
    throw error;
  }
}
