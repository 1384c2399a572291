// The Ask AI commands: what each needs before it can run, whether it proposes text for the
// document, and the words the panel shows for it.

export type AiCommandKey =
  | 'draft' | 'rewrite' | 'persuasive' | 'concise' | 'footnote'
  | 'supports' | 'contradicts' | 'unsupported' | 'ask' | 'search';

export type AiNeed = 'instruction' | 'selection' | 'paragraph' | 'query';

export interface AiCommand {
  key: AiCommandKey;
  label: string;
  needs: AiNeed;
  /** The command proposes text for the document: editors only. */
  edits: boolean;
  hint: string;
  placeholder: string | null;
}

export const AI_COMMANDS: readonly AiCommand[] = [
  { key: 'draft', label: 'Draft', needs: 'instruction', edits: true, hint: 'Drafted from the record and placed after the paragraph at the cursor.', placeholder: 'What to draft' },
  { key: 'rewrite', label: 'Rewrite', needs: 'selection', edits: true, hint: 'Select text. Its facts and citations are kept.', placeholder: 'How to change it (optional)' },
  { key: 'persuasive', label: 'More Persuasive', needs: 'selection', edits: true, hint: 'Select text. The same facts, argued harder.', placeholder: null },
  { key: 'concise', label: 'More Concise', needs: 'selection', edits: true, hint: 'Select text. The same facts, in fewer words.', placeholder: null },
  { key: 'footnote', label: 'Footnote', needs: 'selection', edits: true, hint: 'Select the sentence. A footnote citing the record behind it.', placeholder: null },
  { key: 'supports', label: 'Find Support', needs: 'paragraph', edits: false, hint: 'What in the record supports the paragraph at the cursor.', placeholder: null },
  { key: 'contradicts', label: 'Find Contradictions', needs: 'paragraph', edits: false, hint: 'What in the record cuts against the paragraph at the cursor.', placeholder: null },
  { key: 'unsupported', label: 'Unsupported Facts', needs: 'paragraph', edits: false, hint: 'Statements in the paragraph at the cursor the record does not support.', placeholder: null },
  { key: 'ask', label: 'Ask', needs: 'instruction', edits: false, hint: 'A question about the case, answered from the record.', placeholder: 'Question' },
  { key: 'search', label: 'Deep Search', needs: 'query', edits: false, hint: 'Describe what you need to prove. The record is searched and each result explained.', placeholder: 'What to find' },
];

export function aiCommand(key: AiCommandKey): AiCommand {
  return AI_COMMANDS.find((command) => command.key === key)!;
}

/** The commands a user sees: the editing ones only for editors. */
export function commandsFor(canEdit: boolean): AiCommand[] {
  return AI_COMMANDS.filter((command) => canEdit || !command.edits);
}

/** The input box shows for the instruction and query commands, and for Rewrite. */
export function showsInput(command: AiCommand): boolean {
  return command.needs === 'instruction' || command.needs === 'query' || command.key === 'rewrite';
}

export function runLabel(command: AiCommand): string {
  if (command.key === 'search') return 'Search';
  if (command.edits) return 'Propose';
  if (command.key === 'ask') return 'Ask';
  return 'Check';
}

/** Whether the command's need is met by what the user has typed and selected. */
export function canRun(command: AiCommand, input: string, selection: string): boolean {
  switch (command.needs) {
    case 'selection':
      return selection !== '';
    case 'instruction':
      return input.trim().length > 1;
    case 'query':
      return input.trim().length > 2;
    case 'paragraph':
      return true;
  }
}

export const NO_SELECTION = 'No selection';
export const NO_ACCESS = 'No access to Ask Quorvane';
export const WORKING = 'Working…';
