// The pleading's forms: a response with counsel's note, and the fact a paragraph alleges.
import { useState } from 'react';

import type { ResponseKind } from '../../../service/contract';
import type { AreaContext } from '../../../shared/viewContext/context';
import { Field, FieldGrid, FormSheet, Select, TextArea, TextInput } from '../../../shared/formSheet';
import { linkFactTo, recordResponse, type RespondingParagraph } from '../actions';
import type { ParagraphView, PleadingDetailView, PleadingView } from '../data';
import { KIND_OPTIONS } from './pleadingParts';

export function NoteForm({
  context,
  pleading,
  paragraph,
  answer,
  onClose,
}: {
  context: AreaContext;
  pleading: PleadingDetailView;
  paragraph: RespondingParagraph;
  answer: PleadingView;
  onClose: () => void;
}) {
  const [kind, setKind] = useState<ResponseKind>(paragraph.kind ?? 'DENIED');
  const [note, setNote] = useState(paragraph.note ?? '');
  return (
    <FormSheet
      title={`${pleading.title} ¶ ${paragraph.number}`}
      submitLabel="Save"
      width={520}
      onClose={onClose}
      onSubmit={() => recordResponse(context.matterId, pleading.id, answer.id, [paragraph], kind, note)}
    >
      <FieldGrid>
        <Field label={`Response in the ${answer.title}`} wide>
          <Select value={kind} options={KIND_OPTIONS} onChange={(event) => setKind(event.target.value as ResponseKind)} />
        </Field>
        <Field label="Note" hint="Counsel’s reading of the answer, e.g. why a denial is only partial." wide>
          <TextArea rows={4} value={note} onChange={(event) => setNote(event.target.value)} autoFocus />
        </Field>
      </FieldGrid>
    </FormSheet>
  );
}

export function LinkFactForm({
  context,
  paragraph,
  target,
  onClose,
}: {
  context: AreaContext;
  paragraph: ParagraphView;
  target: { pleadingId: string; id: string; number: string };
  onClose: () => void;
}) {
  const [text, setText] = useState('');
  const digits = (text.match(/\d/g) ?? []).join('');
  const linked = paragraph.facts.some((fact) => (fact.label.match(/\d/g) ?? []).join('') === digits);
  return (
    <FormSheet
      title={`Link ¶ ${paragraph.number} to a fact`}
      submitLabel="Link"
      width={420}
      canSubmit={digits !== '' && !linked}
      onClose={onClose}
      onSubmit={() => linkFactTo(context.matterId, target, Number(digits))}
    >
      <FieldGrid>
        <Field label="Fact number" hint="The paragraph alleges this fact. A pleading is never support for it." wide>
          <TextInput inputMode="numeric" placeholder="46" value={text} onChange={(event) => setText(event.target.value)} autoFocus />
        </Field>
      </FieldGrid>
    </FormSheet>
  );
}
