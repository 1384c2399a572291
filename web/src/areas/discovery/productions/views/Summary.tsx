// A production's summary: the inspector of the list and the item's sidebar with nothing selected.
import { formatDate } from '../../../../shared/format/format';
import { Inspector } from '../../../../shared/inspector';
import type { AreaContext } from '../../../../shared/viewContext/context';
import { batesRange, countText, type ProductionDetailView, type ProductionView } from '../records';

export function Summary({ context, set, label = 'Inspector' }: { context: AreaContext; set: ProductionView | ProductionDetailView; label?: string }) {
  const notes = 'notes' in set ? set.notes : null;
  const respondsTo = set.respondsTo;
  return (
    <Inspector
      label={label}
      title={set.name}
      subtitle={batesRange(set.batesBegin, set.batesEnd)}
      fields={[
        { label: 'Produced by', value: set.producedBy ?? '—' },
        { label: 'To', value: set.recipient ?? '—' },
        { label: 'Produced', value: set.producedAt ? formatDate(set.producedAt) : 'Open' },
        { label: 'Documents', value: String(set.documents) },
        { label: 'Pages', value: String(set.pages) },
        { label: 'Withheld', value: `${countText(set.withheld, 'document')} · ${set.withheld} on privilege log` },
        {
          label: 'Responds to',
          value: respondsTo ? (
            <button type="button" className="pr-link" onClick={() => context.openItem('request', respondsTo.id, respondsTo.label)}>
              {respondsTo.label}
            </button>
          ) : null,
        },
        { label: 'Notes', value: notes },
      ]}
    />
  );
}
