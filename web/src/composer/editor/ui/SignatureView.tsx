// The signature block on the paper, full or short, and its dialog.
import { NodeViewWrapper, type NodeViewProps } from '@tiptap/react';
import { useState } from 'react';
import { splitLines } from '../../rules/caseData';
import { signatureFields } from '../../rules/signature';
import { useComposer } from './context';
import { SignatureDialog, type SignatureChoice } from './SignatureDialog';
import './views.css';

interface Line {
  text: string;
  missing?: boolean;
}

export function SignatureView(props: NodeViewProps) {
  const context = useComposer();
  const [open, setOpen] = useState(false);
  const attrs = props.node.attrs as { signerId: string | null; overrides: Record<string, unknown> | null; variant: string; dated: boolean };
  const overrides = attrs.overrides ?? {};
  const fields = signatureFields(context.caseData, attrs.signerId, overrides);
  const short = attrs.variant === 'short';
  const value = (name: keyof typeof fields & string, placeholder: string): Line => {
    const field = fields[name as 'name'];
    return field.missing ? { text: placeholder, missing: true } : { text: field.value.trim() };
  };
  const name = value('name', '[Attorney]');
  const lines: Line[] = [];
  if (short) {
    lines.push({ text: `s/ ${name.text}`, missing: name.missing });
  } else {
    if (attrs.dated) lines.push({ text: 'Dated: [date]', missing: true }, { text: '' });
    lines.push({ text: 'Respectfully submitted,' }, { text: '' });
    lines.push({ text: `s/ ${name.text}`, missing: name.missing }, name);
    const bar = value('barNumber', '[Bar number]');
    lines.push(bar.missing ? bar : { text: `Bar No. ${bar.text}` });
    lines.push(value('firm', '[Firm]'));
    const address = splitLines(fields.address.value);
    if (address.length > 0) lines.push(...address.map((text) => ({ text })));
    else lines.push({ text: '[Address]', missing: true });
    if (!fields.phone.missing) lines.push({ text: `Telephone: ${fields.phone.value.trim()}` });
    if (!fields.email.missing) lines.push({ text: `Email: ${fields.email.value.trim()}` });
    lines.push({ text: '' });
    const party = value('representing', '[Party]');
    lines.push({ text: `Attorneys for ${party.text}`, missing: party.missing });
  }
  const close = () => {
    setOpen(false);
    props.editor.commands.focus();
  };
  return (
    <NodeViewWrapper className={props.selected ? 'composer-signature is-selected' : 'composer-signature'} data-variant={short ? 'short' : 'full'} contentEditable={false}>
      {context.editable ? (
        <button type="button" className="btn composer-block-button" onClick={() => setOpen(true)}>
          {short ? 'Signature' : 'Signature block'}
        </button>
      ) : null}
      {lines.map((line, index) => (
        <div key={index} className={line.missing ? 'composer-line composer-missing' : 'composer-line'}>{line.text || '\u00a0'}</div>
      ))}
      {open ? (
        <SignatureDialog
          short={short}
          signerId={fields.signer?.id ?? null}
          overrides={overrides}
          dated={attrs.dated}
          onClose={close}
          onApply={(choice: SignatureChoice) => {
            props.updateAttributes(choice);
            close();
          }}
        />
      ) : null}
    </NodeViewWrapper>
  );
}
