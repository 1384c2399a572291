// The inspector beside the Damages list: the line's figures, its calculation and approval, and
// what it is linked to.
import { Gavel } from 'lucide-react';

import type { AreaContext } from '../../../shared/viewContext/context';
import { Inspector } from '../../../shared/inspector';
import { formatAmount } from '../amounts';
import type { DamageRow } from '../columns';
import { calculated, lineAmount } from '../damages';
import { DAMAGE_CATEGORIES, type DamageView } from '../data';
import { Approval, askAbout, Calculated, canEdit, formatInputValueOf, rangeText, StatusPills } from './damageParts';
import { linkedSections } from './parts';

export function DamageInspector({
  context,
  line,
  lines,
  onEdit,
  onInputs,
}: {
  context: AreaContext;
  line: DamageRow;
  lines: readonly DamageView[];
  onEdit: () => void;
  onInputs: () => void;
}) {
  const hasCalculation = calculated(line) !== null;
  return (
    <Inspector
      icon={Gavel}
      title={line.theory}
      subtitle={`${line.code} · ${DAMAGE_CATEGORIES[line.category]}`}
      fields={[
        { label: 'Amount', value: formatAmount(lineAmount(line, lines), line.currency) },
        { label: 'Calculated', value: hasCalculation ? <Calculated context={context} line={line} /> : null },
        { label: 'Range', value: rangeText(line) },
        { label: 'Claimant', value: line.claimantText },
        { label: 'Basis', value: line.calculation },
        { label: 'Formula', value: line.formula ? <span className="chron-formula">{line.formula}</span> : null },
        { label: 'Notes', value: line.notes },
      ]}
      sections={[
        {
          title: 'Item',
          content: (
            <div className="chron-buttons">
              <div className="chron-pills">
                <StatusPills line={line} />
              </div>
              <button type="button" className="btn" onClick={() => askAbout(context, line)}>
                Ask AI
              </button>
              {canEdit(context) && !line.computed && (
                <button type="button" className="btn" onClick={onInputs}>
                  Inputs
                </button>
              )}
              {canEdit(context) && (
                <button type="button" className="btn" onClick={onEdit}>
                  Edit
                </button>
              )}
            </div>
          ),
        },
        ...(line.inputs.length > 0
          ? [
              {
                title: 'Inputs',
                count: line.inputs.length,
                content: (
                  <ul className="chron-list">
                    {line.inputs.map((input) => (
                      <li key={input.ordinal}>
                        <span>{input.label}</span>
                        <span className="detail chron-num">{formatInputValueOf(input)}</span>
                      </li>
                    ))}
                  </ul>
                ),
              },
            ]
          : []),
        ...(context.can('damages.approve') && !context.readOnly ? [{ title: 'Approval', content: <Approval context={context} line={line} /> }] : []),
        ...linkedSections(context, { evidence: line.evidence, counts: line.counts, people: line.witnesses, peopleTitle: 'Witnesses' }),
      ]}
    />
  );
}
