// The sheet that links a decision to a proposition, or changes a link.
import { useQuery } from '@tanstack/react-query';
import { useEffect, useMemo, useState } from 'react';
import { z } from 'zod';

import type { AuthorityRelation } from '../../../service/contract';
import { Field, FieldGrid, Select, TextInput } from '../../../shared/fields';
import { FormSheet } from '../../../shared/formSheet';
import { useFormDraft } from '../../../shared/formSheet/useFormDraft';
import type { AreaContext } from '../../../shared/viewContext/context';
import { changeLink, linkDecision } from '../actions';
import { authorityQueries, type Decision, type PropositionLink, type PropositionRecord } from '../../../shared/authority/data';
import { clip, cutText, RELATIONS } from '../../../shared/authority/text';
import { useDebounced, useResearch } from '../research';
import { blankToNull } from './PropositionSheets';

const LinkDraft = z.object({
  propositionId: z.string().min(1, 'Choose a proposition.'),
  authorityId: z.string().min(1, 'Choose an authority.'),
  relation: z.string(),
  pinCite: z.string(),
});

export function LinkForm({
  context,
  proposition,
  decision,
  link,
  onClose,
}: {
  context: AreaContext;
  proposition?: PropositionRecord;
  decision?: Pick<Decision, 'id' | 'title' | 'sample'>;
  link?: PropositionLink;
  onClose: () => void;
}) {
  const propositions = useQuery(authorityQueries.propositions(context.matterId));
  const [find, setFind] = useState('');
  const settled = useDebounced(find);
  const fixedAuthority = useMemo(() => (link ? { id: link.authorityId, title: link.title, sample: link.sample } : decision), [link, decision]);
  const research = useResearch(context.matterId, fixedAuthority ? '' : settled);
  const choices = research.rows.slice(0, 50);
  const draft = useFormDraft(LinkDraft, {
    propositionId: proposition?.id ?? '',
    authorityId: fixedAuthority?.id ?? '',
    relation: link?.relation ?? 'SUPPORTS',
    pinCite: link?.pinCite ?? '',
  });
  const propositionList = useMemo(() => propositions.data?.items ?? [], [propositions.data]);
  useEffect(() => {
    if (!proposition && draft.values.propositionId === '' && propositionList[0]) draft.set('propositionId', propositionList[0].id);
  }, [proposition, propositionList, draft]);
  useEffect(() => {
    if (fixedAuthority) return;
    const first = choices[0]?.id ?? '';
    if (first !== draft.values.authorityId && !choices.some((choice) => choice.id === draft.values.authorityId)) draft.set('authorityId', first);
  }, [fixedAuthority, choices, draft]);

  const submit = () =>
    draft.submit(async (values) => {
      const pinCite = blankToNull(clip(values.pinCite, 40));
      const relation = values.relation as AuthorityRelation;
      if (link) return changeLink(context.matterId, values.propositionId, link, { relation, pinCite });
      const chosen = fixedAuthority ?? choices.find((choice) => choice.id === values.authorityId);
      if (!chosen) return false;
      return linkDecision(context.matterId, values.propositionId, { id: chosen.id, title: chosen.title }, relation, pinCite);
    });

  return (
    <FormSheet title={link ? 'Edit Link' : 'Link Authority'} submitLabel={link ? 'Save' : 'Link'} width={600} onClose={onClose} onSubmit={submit}>
      <Field label="Proposition" wide error={draft.errors.propositionId}>
        {proposition ? (
          <p className="au-fixed">{proposition.text}</p>
        ) : propositionList.length === 0 ? (
          <p className="au-fixed au-muted">No propositions yet</p>
        ) : (
          <Select
            value={draft.values.propositionId}
            onChange={(event) => draft.set('propositionId', event.target.value)}
            options={propositionList.map((entry) => ({ value: entry.id, label: cutText(entry.text, 90) }))}
          />
        )}
      </Field>
      {fixedAuthority ? (
        <Field label="Authority" wide>
          <p className="au-fixed">
            <i>{fixedAuthority.title}</i>
            {fixedAuthority.sample ? ' · Sample citation' : ''}
          </p>
        </Field>
      ) : (
        <>
          <Field label="Find" wide>
            <TextInput type="search" value={find} placeholder="Case name or citation" onChange={(event) => setFind(event.target.value)} />
          </Field>
          <Field label="Authority" wide error={draft.errors.authorityId}>
            {choices.length === 0 ? (
              <p className="au-fixed au-muted">{research.loading ? 'Loading…' : 'No matches'}</p>
            ) : (
              <Select
                value={draft.values.authorityId}
                onChange={(event) => draft.set('authorityId', event.target.value)}
                options={choices.map((choice) => ({ value: choice.id, label: `${choice.title}${choice.sample ? ' · Sample citation' : ''}` }))}
              />
            )}
          </Field>
        </>
      )}
      <FieldGrid>
        <Field label="Relation">
          <Select
            value={draft.values.relation}
            onChange={(event) => draft.set('relation', event.target.value)}
            options={RELATIONS.map((relation) => ({ value: relation.value, label: relation.label }))}
          />
        </Field>
        <Field label="Pin cite">
          <TextInput value={draft.values.pinCite} placeholder="117" maxLength={40} onChange={(event) => draft.set('pinCite', event.target.value)} />
        </Field>
      </FieldGrid>
    </FormSheet>
  );
}
