// The Caption dialog: each caption line for this document only, an entry equal to the matter's
// value stored as no override.
import { useState } from 'react';
import { captionFields, type CaptionField } from '../../rules/caption';
import { overridesFromEntries } from '../overrides';
import { useComposer } from './context';
import { EditorDialog } from './EditorDialog';
import { OverrideField } from './OverrideField';

export const CAPTION_INFO =
  'Each line follows the matter; a change here applies to this document only. To change the matter itself, use Admin, then Matter.';

const TEXT_FIELDS: { name: CaptionField; label: string; multiline?: boolean }[] = [
  { name: 'court', label: 'Court' },
  { name: 'division', label: 'Division' },
  { name: 'caseNumber', label: 'Case number' },
  { name: 'judge', label: 'Judge' },
  { name: 'magistrate', label: 'Magistrate judge' },
  { name: 'plaintiffs', label: 'Plaintiffs', multiline: true },
  { name: 'defendants', label: 'Defendants', multiline: true },
  { name: 'title', label: 'Filing title' },
  { name: 'filer', label: 'Attorney block (top left)', multiline: true },
];

interface CaptionDialogProps {
  overrides: Readonly<Record<string, unknown>>;
  onClose: () => void;
  onApply: (overrides: Record<string, string>) => void;
}

export function CaptionDialog({ overrides, onClose, onApply }: CaptionDialogProps) {
  const context = useComposer();
  const matter = captionFields(context.caseData, {}, context.title);
  const current = captionFields(context.caseData, overrides, context.title);
  const shown = TEXT_FIELDS.filter((field) => field.name !== 'filer' || context.format.filerBlock);
  const [entries, setEntries] = useState<Record<string, string>>(() => {
    const initial: Record<string, string> = { juryDemand: current.juryDemand.value };
    for (const field of shown) initial[field.name] = current[field.name].value;
    return initial;
  });
  const set = (name: string, value: string) => setEntries((previous) => ({ ...previous, [name]: value }));
  const matterValues = Object.fromEntries(Object.entries(matter).map(([name, field]) => [name, field.value]));
  return (
    <EditorDialog
      title="Caption"
      info={CAPTION_INFO}
      width={560}
      onClose={onClose}
      onSubmit={() => onApply(overridesFromEntries(entries, matterValues, overrides))}
      actions={
        <>
          <button type="button" className="btn" onClick={onClose}>Cancel</button>
          <button type="submit" className="btn primary">Apply to this document</button>
        </>
      }
    >
      <div className="composer-dialog-fields">
        {shown.map((field) => (
          <OverrideField
            key={field.name}
            label={field.label}
            value={entries[field.name] ?? ''}
            matterValue={matter[field.name].value}
            placeholder="Not recorded on the matter"
            multiline={field.multiline}
            onChange={(value) => set(field.name, value)}
          />
        ))}
        <label className="form-field wide">
          <span className="form-label">Jury demand in caption</span>
          <select className="input" value={entries.juryDemand} onChange={(event) => set('juryDemand', event.target.value)}>
            <option value="yes">Show “Jury trial demanded”</option>
            <option value="no">Do not show</option>
          </select>
        </label>
      </div>
    </EditorDialog>
  );
}
