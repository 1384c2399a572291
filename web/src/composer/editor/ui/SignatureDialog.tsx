// The signature block's dialog: the signing attorney and, for the full block, its lines for this
// document only.
import { useState } from 'react';
import { signatureFields, type SignatureField } from '../../rules/signature';
import { overridesFromEntries } from '../overrides';
import { useComposer } from './context';
import { EditorDialog } from './EditorDialog';
import { OverrideField } from './OverrideField';

export const SIGNATURE_INFO =
  'Read from the signing attorney’s account and the firm. Bar and telephone numbers are kept on each account under Admin; the firm’s address under Admin, then Firm.';

const FIELDS: { name: SignatureField; label: string; multiline?: boolean }[] = [
  { name: 'barNumber', label: 'Bar number' },
  { name: 'firm', label: 'Firm' },
  { name: 'address', label: 'Address', multiline: true },
  { name: 'phone', label: 'Telephone' },
  { name: 'email', label: 'Email' },
  { name: 'representing', label: 'Attorneys for' },
];

export interface SignatureChoice {
  signerId: string | null;
  overrides: Record<string, string>;
  dated: boolean;
}

interface SignatureDialogProps {
  short: boolean;
  signerId: string | null;
  overrides: Readonly<Record<string, unknown>>;
  dated: boolean;
  onClose: () => void;
  onApply: (choice: SignatureChoice) => void;
}

function entriesOf(fields: ReturnType<typeof signatureFields>): Record<string, string> {
  return Object.fromEntries(FIELDS.map((field) => [field.name, fields[field.name].value]));
}

export function SignatureDialog({ short, signerId, overrides, dated, onClose, onApply }: SignatureDialogProps) {
  const { caseData } = useComposer();
  const [signer, setSigner] = useState(signerId);
  const [base, setBase] = useState<Readonly<Record<string, unknown>>>(overrides);
  const [entries, setEntries] = useState(() => entriesOf(signatureFields(caseData, signerId, overrides)));
  const [withDate, setWithDate] = useState(dated);
  const matter = signatureFields(caseData, signer, {});
  const matterValues = entriesOf(matter);
  const choose = (id: string) => {
    // Another signer's lines are that signer's: the overrides made for the last one go.
    setSigner(id);
    setBase({});
    setEntries(entriesOf(signatureFields(caseData, id, {})));
  };
  const apply = () => {
    const next = short ? { ...Object.fromEntries(Object.entries(base).filter(([, v]) => typeof v === 'string')) as Record<string, string> }
      : overridesFromEntries(entries, matterValues, base);
    onApply({ signerId: signer, overrides: next, dated: withDate });
  };
  return (
    <EditorDialog
      title={short ? 'Signature' : 'Signature block'}
      info={SIGNATURE_INFO}
      width={540}
      onClose={onClose}
      onSubmit={apply}
      actions={
        <>
          <button type="button" className="btn" onClick={onClose}>Cancel</button>
          <button type="submit" className="btn primary">Apply to this document</button>
        </>
      }
    >
      <div className="composer-dialog-fields">
        <label className="form-field wide">
          <span className="form-label">Signing attorney</span>
          {caseData.attorneys.length > 0 ? (
            <select className="input" value={signer ?? matter.signer?.id ?? ''} onChange={(event) => choose(event.target.value)}>
              {caseData.attorneys.map((attorney) => <option key={attorney.id} value={attorney.id}>{attorney.name}</option>)}
            </select>
          ) : (
            <span className="composer-dialog-note">No attorneys on this matter</span>
          )}
        </label>
        {short ? null : (
          <>
            {FIELDS.map((field) => (
              <OverrideField
                key={field.name}
                label={field.label}
                value={entries[field.name] ?? ''}
                matterValue={matterValues[field.name] ?? ''}
                placeholder="Not recorded"
                multiline={field.multiline}
                onChange={(value) => setEntries((previous) => ({ ...previous, [field.name]: value }))}
              />
            ))}
            <label className="checkbox composer-dialog-check">
              <input type="checkbox" checked={withDate} onChange={(event) => setWithDate(event.target.checked)} />
              <span>Include a “Dated” line</span>
            </label>
          </>
        )}
      </div>
    </EditorDialog>
  );
}
