// What the Facts screens share: who may edit facts, the question for the assistant, the sheets a
// fact opens and the buttons that unlink evidence or a witness.
import { useQuery } from '@tanstack/react-query';
import { X } from 'lucide-react';

import type { AreaContext } from '../../../shared/viewContext/context';
import { unlinkEvidenceFromFact, unlinkWitnessFromFact, type FactRef } from '../actions';
import { factQuery } from '../data';
import { DeleteFactSheet, FactForm } from './FactForms';
import { LinkEvidenceForm, LinkWitnessForm } from './LinkForms';

export const canEditFacts = (context: AreaContext) => context.can('fact.edit') && !context.readOnly;

export function askAboutFact(context: AreaContext, fact: { id: string; number: number }) {
  context.askAi(`What supports Fact ${fact.number}, and what cuts against it?`, { factId: fact.id, label: `Fact ${fact.number}` });
}

export type Sheet =
  | { kind: 'add' }
  | { kind: 'edit'; id: string }
  | { kind: 'evidence'; id: string }
  | { kind: 'witness'; id: string }
  | { kind: 'delete'; id: string };

/** Opens the sheet for a fact, once its detail (version, links) is read. */
export function FactSheet({ context, sheet, onClose, onAdded, onDeleted }: { context: AreaContext; sheet: Sheet; onClose: () => void; onAdded?: (id: string) => void; onDeleted?: () => void }) {
  const id = sheet.kind === 'add' ? '' : sheet.id;
  const detail = useQuery({ ...factQuery(context.matterId, id), enabled: sheet.kind !== 'add' });
  if (sheet.kind === 'add') return <FactForm matterId={context.matterId} onClose={onClose} onAdded={onAdded} />;
  const fact = detail.data;
  if (!fact) return null;
  const ref = { id: fact.id, number: fact.number };
  switch (sheet.kind) {
    case 'edit':
      return <FactForm matterId={context.matterId} fact={fact} onClose={onClose} />;
    case 'evidence':
      return (
        <LinkEvidenceForm
          matterId={context.matterId}
          fact={ref}
          links={fact.evidenceLinks.map((link) => ({ id: link.evidenceId, relation: link.relation }))}
          onClose={onClose}
        />
      );
    case 'witness':
      return <LinkWitnessForm matterId={context.matterId} fact={ref} links={fact.witnesses} onClose={onClose} />;
    case 'delete':
      return (
        <DeleteFactSheet
          matterId={context.matterId}
          fact={ref}
          counts={{ documents: fact.evidenceLinks.length, witnesses: fact.witnesses.length, elements: fact.elements.length, gaps: fact.gaps.length }}
          onClose={onClose}
          onDeleted={onDeleted}
        />
      );
  }
}

type EvidenceLink = { id: string } & Omit<Parameters<typeof unlinkEvidenceFromFact>[2], 'linkId'>;
type WitnessLink = Parameters<typeof unlinkWitnessFromFact>[2];

/** Takes a piece of evidence off the fact, where the link has an id of its own. */
export function UnlinkEvidence({ context, fact, link }: { context: AreaContext; fact: FactRef; link: EvidenceLink }) {
  if (!link.id) return null;
  const { id: linkId, evidenceId, code, relation, pinCite } = link;
  return <UnlinkButton label={`Unlink ${code}`} onClick={() => void unlinkEvidenceFromFact(context.matterId, fact, { linkId, evidenceId, code, relation, pinCite })} />;
}

/** Takes a witness off the fact, where the link has an id of its own. */
export function UnlinkWitness({ context, fact, link }: { context: AreaContext; fact: FactRef; link: WitnessLink }) {
  if (!link.linkId) return null;
  return <UnlinkButton label={`Unlink ${link.name}`} onClick={() => void unlinkWitnessFromFact(context.matterId, fact, link)} />;
}

function UnlinkButton({ label, onClick }: { label: string; onClick: () => void }) {
  return (
    <button type="button" className="cl-unlink" aria-label={label} title={label} onClick={onClick}>
      <X size={12} aria-hidden />
    </button>
  );
}
