// The assistant without the service: a scripted answer played at the pace of a real one
// (searching, writing, drafts six words at a time, checking), chosen by words in the question and
// citing the sample case's evidence.
import type { AnswerSegment, AssistantAnswer } from './answerText';

export const SAMPLE_SEARCH_MS = 500;
export const SAMPLE_DRAFT_MS = 90;
export const SAMPLE_CHECK_MS = 450;
export const SAMPLE_SOURCES = 14;
const DRAFT_WORDS = 6;

type Progress = { type: 'status'; stage: string; sources?: number } | { type: 'draft'; texts: string[] };

const EVIDENCE: Record<string, { label: string; title: string }> = {
  'hfi-0001': { label: 'HFI-0001', title: 'Master Logistics Services Agreement' },
  'hfi-0003': { label: 'HFI-0003', title: 'Cold chain temperature log, July 2024' },
  'hfi-0004': { label: 'HFI-0004', title: 'Email: reefer unit failure at Dock 4' },
  'hfi-0005': { label: 'HFI-0005', title: 'Spoilage inspection report' },
  'hfi-0006': { label: 'HFI-0006', title: 'Invoice 44817 for spoiled inventory' },
  'hfi-0009': { label: 'HFI-0009', title: 'Brightline response to the notice' },
  'hfi-0012': { label: 'HFI-0012', title: 'Voicemail from the night dispatcher' },
};

/** The handle the scripted texts use for an evidence item: "E:ev" and its id without the hyphen. */
const handle = (id: string) => `E:ev${id.replace('-', '')}`;

function cite(...ids: string[]) {
  return ids.map((id) => ({ kind: 'EVIDENCE', id, label: EVIDENCE[id]!.label, detail: EVIDENCE[id]!.title }));
}

function segment(role: AnswerSegment['role'], text: string, ids: string[], status: AnswerSegment['trust']['status'] = 'VERIFIED', inference = false): AnswerSegment {
  return {
    role,
    text,
    citations: cite(...ids),
    inference,
    trust: {
      status,
      failures: status === 'FAILED' ? [{ message: 'One cited passage does not say this.' }] : [],
      notes: status === 'UNVERIFIED' ? ['The voicemail has no transcript yet.'] : [],
      derived: status === 'VERIFIED' ? ['Every sentence matched a cited passage.'] : [],
    },
  };
}

interface Script {
  words: RegExp;
  answer: Omit<AssistantAnswer, 'sources' | 'conversationId'>;
}

const SCRIPTS: Script[] = [
  {
    words: /\b(damages?|money|cost|loss|invoice|worth|value)\b/i,
    answer: {
      segments: [
        segment(
          'answer',
          `Harlow’s direct loss is the spoiled inventory invoiced at $184,250.00 (${handle('hfi-0006')}). The spoilage report counts the same 41 pallets and finds every one unfit for sale ${handle('hfi-0005')}.`,
          ['hfi-0006', 'hfi-0005'],
        ),
        segment(
          'contradicting',
          `Brightline answers that the agreement caps its liability at the freight charge (${handle('hfi-0001')}; ${handle('hfi-0009')}).`,
          ['hfi-0001', 'hfi-0009'],
          'UNVERIFIED',
          true,
        ),
      ],
      missing: 'No record yet values the lost customer orders.',
      followUps: ['Does the liability cap apply to gross negligence?', 'Which customers cancelled after the loss?'],
      actions: [{ type: 'run_specialist', agent: 'DAMAGES', task: 'Damages agent on the spoiled inventory', reason: 'Check every damage item against its evidence.' }],
    },
  },
  {
    words: /\b(contradict\w*|inconsisten\w*|disagree\w*|conflict\w*)\b/i,
    answer: {
      segments: [
        segment(
          'answer',
          `The supervisor’s email puts the alarm at 02:10 (${handle('hfi-0004')}), while the night dispatcher’s voicemail says nobody called before 03:45 ${handle('hfi-0012')}. Both cannot be right about when Brightline first knew.`,
          ['hfi-0004', 'hfi-0012'],
          'UNVERIFIED',
        ),
      ],
      missing: null,
      followUps: ['Who else received the supervisor’s email?'],
      actions: [{ type: 'run_specialist', agent: 'CONTRADICTION', task: 'Contradiction agent on the night of 18 July 2024', reason: 'Compare every account of the alarm.' }],
    },
  },
];

const GENERAL: Script['answer'] = {
  segments: [
    segment(
      'answer',
      `The reefer unit on trailer 2291 failed at Dock 4 in the early hours of 19 July 2024, and the temperature log shows four hours above the contract limit (${handle('hfi-0003')}). The supervisor told Brightline’s dispatch by email within twenty minutes of the alarm ${handle('hfi-0004')}. The inspection three days later found the whole load spoiled ${handle('hfi-0005')}. Brightline’s night dispatcher left a voicemail at 03:45 saying the unit had been reset by hand, but no record names who reset it or when ${handle('hfi-0012')}.`,
      ['hfi-0003', 'hfi-0004', 'hfi-0005', 'hfi-0012'],
    ),
    segment(
      'supporting',
      `The agreement requires Brightline to keep loads at or below 4 °C and to report any excursion at once (${handle('hfi-0001')}).`,
      ['hfi-0001'],
    ),
  ],
  missing: 'No document shows who reset the reefer controller.',
  followUps: ['When did Brightline first know of the failure?', 'What does the agreement say about notice?'],
  actions: [{ type: 'run_specialist', agent: 'TIMELINE', task: 'Timeline agent on the night of the failure', reason: 'Put every record of the night in order.' }],
};

/** The built-in answer for a question: the first script whose words it holds, else the general one. */
export function sampleAnswerFor(question: string): AssistantAnswer {
  const chosen = SCRIPTS.find((script) => script.words.test(question))?.answer ?? GENERAL;
  const ids = [...new Set(chosen.segments.flatMap((part) => part.citations.map((citation) => citation.id)))];
  return {
    ...structuredClone(chosen),
    sources: ids.map((id) => ({ handle: handle(id), label: EVIDENCE[id]!.label, kind: 'EVIDENCE', id })),
    conversationId: 'sample-conversation',
  };
}

const wait = (ms: number) => new Promise<void>((resolve) => setTimeout(resolve, ms));

export async function playSampleAnswer(question: string, onProgress: (progress: Progress) => void): Promise<AssistantAnswer> {
  const answer = sampleAnswerFor(question);
  onProgress({ type: 'status', stage: 'searching' });
  await wait(SAMPLE_SEARCH_MS);
  onProgress({ type: 'status', stage: 'writing', sources: SAMPLE_SOURCES });
  const words = (answer.segments[0]?.text ?? '').split(/\s+/).filter(Boolean);
  for (let count = DRAFT_WORDS; count < words.length + DRAFT_WORDS; count += DRAFT_WORDS) {
    await wait(SAMPLE_DRAFT_MS);
    onProgress({ type: 'draft', texts: [words.slice(0, count).join(' ')] });
  }
  onProgress({ type: 'status', stage: 'checking' });
  await wait(SAMPLE_CHECK_MS);
  return answer;
}
