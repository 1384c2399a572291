// A witness's Expected testimony sub-tab.
import { copyText } from '../../../shared/clipboard';
import { SubTabGrid } from '../../../shared/listView';
import type { AreaContext } from '../../../shared/viewContext/context';
import { rowKey } from '../../../shared/rowKey';
import { useSelected } from '../../../shared/useSelected';
import { changeExpectedStatus, removeWitnessExpected } from '../actions';
import { EXPECTED_COLUMNS } from '../columns';
import type { ExpectedView, WitnessDetailView } from '../data';
import { canEdit } from './witnessParts';

export function ExpectedTab({ context, witness, onAdd }: { context: AreaContext; witness: WitnessDetailView; onAdd: () => void }) {
  const [selected, setSelected] = useSelected<ExpectedView>();
  const one = selected.length === 1 ? selected[0]! : null;
  const edit = canEdit(context);
  const approve = context.can('testimony.approve') && !context.readOnly;
  const actions = (item: ExpectedView) => {
    const entries: Array<{ label: string; run: () => void }> = [];
    const status = (next: ExpectedView['status']) => () => void changeExpectedStatus(context.matterId, witness, item, next);
    if (edit && item.status === 'AI_DRAFT_UNCONFIRMED') entries.push({ label: 'Record Witness Confirmation', run: status('WITNESS_CONFIRMED') });
    if (approve && item.status === 'WITNESS_CONFIRMED') entries.push({ label: 'Approve', run: status('ATTORNEY_APPROVED') });
    if (approve && item.status !== 'AI_DRAFT_UNCONFIRMED') entries.push({ label: 'Withdraw Approval', run: status('AI_DRAFT_UNCONFIRMED') });
    if (edit && (item.status !== 'ATTORNEY_APPROVED' || approve)) {
      entries.push({ label: 'Remove', run: () => void removeWitnessExpected(context.matterId, witness, item) });
    }
    return entries;
  };
  const copy = (chosen: ExpectedView[]) => ({ label: 'Copy Summary', run: () => void copyText(chosen.map((row) => `${row.summary} (${row.source})`).join('\n')) });
  return (
    <>
      <div className="pp-bar">
        {edit && (
          <button type="button" className="btn" onClick={onAdd}>
            Add Expected Testimony
          </button>
        )}
        {one &&
          actions(one).map((entry) => (
            <button key={entry.label} type="button" className="btn" onClick={entry.run}>
              {entry.label}
            </button>
          ))}
      </div>
      <SubTabGrid
        label="Expected testimony"
        rows={witness.expected}
        rowId={rowKey}
        columns={EXPECTED_COLUMNS}
        empty="No expected testimony"
        onSelectionChange={setSelected}
        menuItems={(chosen) => [...(chosen.length === 1 ? actions(chosen[0]!) : []), copy(chosen)]}
        setStatus={context.setStatus}
        noun={['expected', 'expected']}
      />
    </>
  );
}
