// What the Witnesses screens share: the permission checks, the question for the assistant and
// the sheets a witness opens.
import { useQuery } from '@tanstack/react-query';

import type { AreaContext } from '../../../shared/viewContext/context';
import { witnessQuery } from '../data';
import { AddExpectedForm, AddQuestionForm, AddWitnessForm, DesignateForm, EditWitnessForm } from './WitnessForms';

export const canEdit = (context: AreaContext) => context.can('person.edit') && !context.readOnly;

export const canDesignate = (context: AreaContext) => context.can('witness.designate') && !context.readOnly;

export function askAbout(context: AreaContext, witness: { id: string; fullName: string }) {
  context.askAi(`What does ${witness.fullName} know?`, { personId: witness.id, label: witness.fullName });
}

export type Sheet = { kind: 'add' } | { kind: 'edit' | 'designate' | 'question' | 'expected'; id: string };

export function WitnessSheet({ context, sheet, onClose, onAdded }: { context: AreaContext; sheet: Sheet; onClose: () => void; onAdded?: (id: string) => void }) {
  const id = sheet.kind === 'add' ? '' : sheet.id;
  const detail = useQuery({ ...witnessQuery(context.matterId, id), enabled: sheet.kind !== 'add' });
  if (sheet.kind === 'add') return <AddWitnessForm matterId={context.matterId} onClose={onClose} onAdded={(made) => onAdded?.(made)} />;
  const witness = detail.data;
  if (!witness) return null;
  switch (sheet.kind) {
    case 'edit':
      return <EditWitnessForm matterId={context.matterId} witness={witness} onClose={onClose} />;
    case 'designate':
      return <DesignateForm matterId={context.matterId} witness={witness} can={context.can} onClose={onClose} />;
    case 'question':
      return <AddQuestionForm matterId={context.matterId} witness={witness} onClose={onClose} />;
    case 'expected':
      return <AddExpectedForm matterId={context.matterId} witness={witness} onClose={onClose} />;
  }
}
