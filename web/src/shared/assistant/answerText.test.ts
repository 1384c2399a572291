import { describe, expect, it } from 'vitest';

import {
  answerBlocks,
  answerPlainText,
  paragraphsOf,
  piecesText,
  splitSentences,
  UNRESOLVED_TIP,
  wordFileName,
  type AnswerSegment,
  type AssistantAnswer,
} from './answerText';

const trust = { status: 'VERIFIED' as const, failures: [], notes: [], derived: [] };

function segment(text: string, role: AnswerSegment['role'] = 'answer', citations: AnswerSegment['citations'] = []): AnswerSegment {
  return { role, text, citations, inference: false, trust };
}

function answer(segments: AnswerSegment[], extra: Partial<AssistantAnswer> = {}): AssistantAnswer {
  return { segments, missing: null, followUps: [], actions: [], sources: [], conversationId: null, ...extra };
}

describe('citation handles', () => {
  const sources = [
    { handle: 'E:hfi00004x', label: 'HFI-0004', kind: 'EVIDENCE', id: 'hfi-0004' },
    { handle: 'T:tx000001a', label: 'Wire 1', kind: 'TRANSACTION', id: 'tx-1' },
    { handle: 'Q:odd00001a', label: 'Odd', kind: 'SOMETHING_ELSE', id: 'odd-1' },
  ];
  const own = [{ kind: 'FACT', id: 'fact00012', label: 'Fact 12', detail: 'The alarm' }];

  it.each([
    ['a bracketed group joined by ";" and "and"', 'Late (E:hfi00004x; T:tx000001a and F:fact00012).', 'Late [HFI-0004][Wire 1][Fact 12].'],
    ['a group in square brackets with commas', 'Late [E:hfi00004x, T:tx000001a].', 'Late [HFI-0004][Wire 1].'],
    ['a bare handle', 'See E:hfi00004x for the time.', 'See [HFI-0004] for the time.'],
    ['an unknown handle as "source"', 'See E:unknown000 here.', 'See [source] here.'],
    ['a handle too short to be one', 'Ratio E:abc stays.', 'Ratio E:abc stays.'],
  ])('reads %s', (_name, text, shown) => {
    const [block] = answerBlocks(answer([segment(text, 'answer', own)], { sources }));
    expect(block!.paragraphs.map(piecesText)).toEqual([shown]);
  });

  it('keeps a source’s kind when it is one of the case’s, else treats it as evidence, and tips an unknown one', () => {
    const [block] = answerBlocks(answer([segment('A T:tx000001a B Q:odd00001a C E:unknown000', 'answer', own)], { sources }));
    const chips = block!.paragraphs[0]!.flatMap((piece) => ('chip' in piece ? [piece.chip] : []));
    expect(chips.map((chip) => [chip.label, chip.kind, chip.id])).toEqual([
      ['Wire 1', 'TRANSACTION', 'tx-1'],
      ['Odd', 'EVIDENCE', 'odd-1'],
      ['source', 'EVIDENCE', null],
    ]);
    expect(chips[2]!.detail).toBe(UNRESOLVED_TIP);
    // The segment's citation the text never placed follows its last paragraph.
    expect(block!.trailing.map((chip) => chip.label)).toEqual(['Fact 12']);
  });
});

describe('sentence ends', () => {
  it.each([
    ['after v.', 'Smith v. Jones held so. Then it ended.', ['Smith v. Jones held so.', 'Then it ended.']],
    ['after U.S.C.', 'See 42 U.S.C. Section 1983 applies. Next.', ['See 42 U.S.C. Section 1983 applies.', 'Next.']],
    ['inside dotted initials', 'J.R.R. Tolkien wrote it. Then more.', ['J.R.R. Tolkien wrote it.', 'Then more.']],
    ['after a single letter', 'Plan B. Then C.', ['Plan B. Then C.']],
    ['after a word holding ¶', 'See Compl.¶. Then the answer.', ['See Compl.¶. Then the answer.']],
    ['after a closing quote', 'He said “Stop.” Then he left.', ['He said “Stop.”', 'Then he left.']],
    ['not inside quotation marks', 'She wrote “It broke. Call me.” and left.', ['She wrote “It broke. Call me.” and left.']],
    ['before an opening quote or bracket', 'It failed! “Why?” (Nobody knew.)', ['It failed!', '“Why?”', '(Nobody knew.)']],
    ['after an abbreviation', 'It cost approx. Ten dollars. See No. 5 Or more.', ['It cost approx. Ten dollars.', 'See No. 5 Or more.']],
  ])('%s', (_name, text, sentences) => {
    expect(splitSentences(text)).toEqual(sentences);
  });
});

describe('paragraph regrouping', () => {
  const sentence = (length: number) => `${'A'}${'a'.repeat(length - 2)}.`;

  it('keeps the given lines and a single short paragraph as they are', () => {
    expect(paragraphsOf('One.\n\nTwo.')).toEqual(['One.', 'Two.']);
    const short = [sentence(100), sentence(100), sentence(100)].join(' ');
    expect(short.length).toBeLessThan(360);
    expect(paragraphsOf(short)).toEqual([short]);
  });

  it.each([
    ['at three sentences', [100, 100, 100, 100, 100, 100], [3, 3]],
    ['at two sentences over 280 characters', [150, 150, 150, 150], [2, 2]],
    ['a lone last sentence joined when both stay under 420', [100, 100, 100, 100], [4]],
    ['a lone last sentence kept when both reach 420', [130, 130, 130, 120], [3, 1]],
  ])('closes a paragraph %s', (_name, lengths, shape) => {
    const sentences = lengths.map(sentence);
    const text = sentences.join(' ');
    expect(text.length).toBeGreaterThanOrEqual(360);
    expect(paragraphsOf(text).map((paragraph) => splitSentences(paragraph).length)).toEqual(shape);
  });
});

describe('headings and the plain answer', () => {
  it('heads segments only when there is more than one answer segment, and not twice in a row', () => {
    const one = answerBlocks(answer([segment('Only.')]));
    expect(one.map((block) => block.heading)).toEqual([null]);
    const many = answerBlocks(answer([segment('A.'), segment('B.', 'supporting'), segment('C.', 'supporting'), segment('D.', 'contradicting')]));
    expect(many.map((block) => block.heading)).toEqual(['Answer', 'What supports it', null, 'What cuts against it']);
    expect(answerBlocks(answer([segment('S.', 'supporting')]))[0]!.heading).toBe('What supports it');
  });

  it('copies the question, headings, paragraphs with chips, what is missing and the closing line', () => {
    const text = answerPlainText(
      'Why?',
      answer([segment('It failed (E:hfi00004x).', 'answer', [{ kind: 'EVIDENCE', id: 'x', label: 'HFI-0009' }]), segment('Logs agree.', 'supporting')], {
        missing: 'No reset record.',
        sources: [{ handle: 'E:hfi00004x', label: 'HFI-0004', kind: 'EVIDENCE', id: 'hfi-0004' }],
      }),
    );
    expect(text).toBe(
      ['Why?', 'Answer', 'It failed [HFI-0004]. [HFI-0009]', 'What supports it', 'Logs agree.', 'Not in the record', 'No reset record.', 'AI answer — needs review'].join('\n\n'),
    );
  });
});

describe('the Word file name', () => {
  it.each([
    ['a/b:c', 'Ask AI – a b c.docx'],
    ['  What   did *Brightline* know? ', 'Ask AI – What did Brightline know.docx'],
    ['one two three four five six seven eight nine', 'Ask AI – one two three four five six seven.docx'],
    ['\\/:*?"<>|', 'Ask AI – answer.docx'],
  ])('%j is saved as %j', (question, name) => {
    expect(wordFileName(question)).toBe(name);
  });
});
