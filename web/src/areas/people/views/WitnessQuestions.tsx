// A witness's Questions sub-tab.
import { useMemo, useRef, useState } from 'react';

import { copyText } from '../../../shared/clipboard';
import { ConfirmSheet } from '../../../shared/formSheet';
import type { MenuEntry } from '../../../shared/grid';
import { SubTabGrid } from '../../../shared/listView';
import type { AreaContext } from '../../../shared/viewContext/context';
import { rowKey } from '../../../shared/rowKey';
import { useSelected } from '../../../shared/useSelected';
import { moveWitnessQuestion, removeWitnessQuestion } from '../actions';
import { QUESTION_COLUMNS } from '../columns';
import { planMove, questionsMoveWithinCategory, type QuestionView, type WitnessDetailView } from '../data';
import { canEdit } from './witnessParts';

export function QuestionsTab({ context, witness, onAdd }: { context: AreaContext; witness: WitnessDetailView; onAdd: () => void }) {
  const [selected, setSelected] = useSelected<QuestionView>();
  const [asking, setAsking] = useState<QuestionView | null>(null);
  const one = selected.length === 1 ? selected[0]! : null;
  const edit = canEdit(context);
  const withinCategory = questionsMoveWithinCategory();
  const ordered = useMemo(() => [...witness.questions].sort((a, b) => a.ordinal - b.ordinal), [witness.questions]);
  const latest = useRef(witness);
  latest.current = witness;
  const can = (question: QuestionView, direction: -1 | 1) => planMove(witness.questions, question.id, direction, withinCategory) !== null;
  const moveBy = (question: QuestionView, direction: -1 | 1) => void moveWitnessQuestion(context.matterId, latest.current, question.id, direction);
  const remove = (question: QuestionView) => {
    if (question.answer) setAsking(question);
    else void removeWitnessQuestion(context.matterId, witness, question);
  };
  const menu = (chosen: QuestionView[]): MenuEntry[] => {
    const entries: MenuEntry[] = [];
    const single = chosen.length === 1 ? chosen[0]! : null;
    if (single && edit) {
      entries.push(
        { label: 'Move Up', disabled: !can(single, -1), run: () => moveBy(single, -1) },
        { label: 'Move Down', disabled: !can(single, 1), run: () => moveBy(single, 1) },
        { label: 'Remove Question', run: () => remove(single) },
        'separator',
      );
    }
    entries.push({
      label: chosen.length === 1 ? 'Copy Question' : `Copy ${chosen.length} Questions`,
      run: () => void copyText(chosen.map((row) => row.question).join('\n')),
    });
    return entries;
  };
  return (
    <>
      {edit && (
        <div className="pp-bar">
          <button type="button" className="btn" onClick={onAdd}>
            Add Question
          </button>
          {one && (
            <>
              <button type="button" className="btn" disabled={!can(one, -1)} onClick={() => moveBy(one, -1)}>
                Move Up
              </button>
              <button type="button" className="btn" disabled={!can(one, 1)} onClick={() => moveBy(one, 1)}>
                Move Down
              </button>
              <button type="button" className="btn" onClick={() => remove(one)}>
                Remove
              </button>
            </>
          )}
        </div>
      )}
      <SubTabGrid
        label="Questions"
        rows={ordered}
        rowId={rowKey}
        columns={QUESTION_COLUMNS}
        empty="No questions yet"
        onSelectionChange={setSelected}
        menuItems={menu}
        setStatus={context.setStatus}
        noun={['question', 'questions']}
      />
      {asking && (
        <ConfirmSheet
          title="Remove Answered Question"
          confirmLabel="Remove"
          onCancel={() => setAsking(null)}
          onConfirm={() => {
            const question = asking;
            setAsking(null);
            void removeWitnessQuestion(context.matterId, witness, question);
          }}
        >
          <dl className="pp-dl">
            <dt>Question</dt>
            <dd>{asking.question}</dd>
            <dt>Answer</dt>
            <dd>{asking.answer}</dd>
          </dl>
        </ConfirmSheet>
      )}
    </>
  );
}
