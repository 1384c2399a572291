// The pleading's side panel: the pleading's particulars with no paragraph chosen, else the chosen
// paragraph with its response, the counts and facts it is linked to, and the links' controls.
import { useQuery } from '@tanstack/react-query';
import { useState } from 'react';

import type { ResponseKind } from '../../../service/contract';
import { PLEADING_KINDS, RESPONSE_KINDS } from '../../../service/contract/labels';
import type { AreaContext } from '../../../shared/viewContext/context';
import { Select } from '../../../shared/formSheet';
import { formatDate, formatNumber, NONE } from '../../../shared/format/format';
import { linkCountTo, recordResponse, unlinkCountFrom, unlinkFactFrom, type RespondingParagraph } from '../actions';
import {
  countPicksQuery,
  PARAGRAPH_TYPES,
  type ParagraphView,
  type PleadingDetailView,
  type PleadingView,
} from '../data';
import { canDo, Choice, LabelPill, LinkText, Muted, Text } from './parts';
import { KIND_OPTIONS } from './pleadingParts';
import { LinkFactForm, NoteForm } from './PleadingForms';

export function ParagraphSide({
  context,
  pleading,
  paragraph,
  answer,
}: {
  context: AreaContext;
  pleading: PleadingDetailView;
  paragraph: ParagraphView | null;
  answer: PleadingView | null;
}) {
  const [noting, setNoting] = useState(false);
  const [linkingFact, setLinkingFact] = useState(false);
  const counts = useQuery({ ...countPicksQuery(context.matterId), enabled: paragraph !== null });
  if (!paragraph) {
    return (
      <aside className="dv-side" aria-label="Paragraph">
        <h4>Paragraph</h4>
        <dl className="dv-dl">
          <dt>Kind</dt>
          <dd>{PLEADING_KINDS[pleading.kind]}</dd>
          <dt>Filed</dt>
          <dd>{formatDate(pleading.filedAt)}</dd>
          <dt>Filed by</dt>
          <dd>{pleading.filedBy ?? NONE}</dd>
          <dt>Paragraphs</dt>
          <dd>{formatNumber(pleading.paragraphs)}</dd>
          <dt>Allegations</dt>
          <dd>{formatNumber(pleading.paragraphList.filter((row) => row.type === 'ALLEGATION').length)}</dd>
          <dt>Responds to</dt>
          <dd>{pleading.respondsTo?.label ?? NONE}</dd>
        </dl>
      </aside>
    );
  }
  const allegation = paragraph.type === 'ALLEGATION';
  const recording = allegation && answer !== null && canDo(context, 'count.edit');
  const ref = { pleadingId: pleading.id, id: paragraph.id, number: paragraph.number };
  const responding: RespondingParagraph = {
    id: paragraph.id,
    number: paragraph.number,
    kind: paragraph.response && answer && paragraph.response.pleading.id === answer.id ? paragraph.response.kind : null,
    note: paragraph.response?.note ?? null,
    confirmed: paragraph.response?.confirmed ?? false,
  };
  const unlinked = (counts.data?.items ?? []).filter((count) => !paragraph.counts.some((linked) => linked.id === count.id));
  const editCounts = canDo(context, 'count.edit');
  const editFacts = canDo(context, 'fact.edit') && allegation;
  const response = paragraph.response;
  return (
    <aside className="dv-side" aria-label="Paragraph">
      <h3 className="selectable">{`${pleading.title} ¶ ${paragraph.number}`}</h3>
      <Muted>{`${paragraph.heading ?? NONE} · Page ${paragraph.page ?? NONE}`}</Muted>
      {paragraph.type && (
        <div>
          <LabelPill value={PARAGRAPH_TYPES[paragraph.type]} />
        </div>
      )}
      <div>
        <h4>Text</h4>
        <Text>{paragraph.text}</Text>
      </div>
      {recording ? (
        <div>
          <h4>{`Response · ${answer.title}`}</h4>
          <div className="dv-row">
            <Choice<ResponseKind>
              label="Response"
              options={KIND_OPTIONS}
              value={responding.kind}
              onChoose={(kind) => void recordResponse(context.matterId, pleading.id, answer.id, [responding], kind)}
            />
            <button type="button" className="btn" onClick={() => setNoting(true)}>
              Note
            </button>
          </div>
          {response?.text && <Text>{response.text}</Text>}
          {response?.note && <Muted>{response.note}</Muted>}
        </div>
      ) : (
        response && (
          <div>
            <h4>Response</h4>
            <LabelPill value={RESPONSE_KINDS[response.kind]} />
            <Muted>{`${response.pleading.label} ¶ ${response.number ?? NONE}`}</Muted>
            {response.text && <Text>{response.text}</Text>}
            {response.note && <Muted>{response.note}</Muted>}
            <LinkText onOpen={() => context.openItem('pleading', response.pleading.id, response.pleading.label)}>{response.pleading.label}</LinkText>
          </div>
        )
      )}
      {paragraph.answers && (
        <div>
          <h4>Answers</h4>
          <LinkText onOpen={() => context.openItem('pleading', paragraph.answers!.pleading.id, paragraph.answers!.pleading.label)}>
            {`${paragraph.answers.pleading.label} ¶ ${paragraph.answers.number}`}
          </LinkText>
        </div>
      )}
      {(allegation || paragraph.counts.length > 0) && (
        <div>
          <h4>Counts</h4>
          <ul className="dv-links">
            {paragraph.counts.map((count) => (
              <li key={count.id}>
                <LinkText onOpen={() => context.openItem('count', count.id, count.label)}>{count.label}</LinkText>
                {editCounts && (
                  <button type="button" className="dv-unlink" onClick={() => void unlinkCountFrom(context.matterId, ref, count)}>
                    Unlink
                  </button>
                )}
              </li>
            ))}
          </ul>
          {editCounts && unlinked.length > 0 && (
            <Select
              aria-label="Link to count"
              value=""
              options={[{ value: '', label: 'Link to count…' }, ...unlinked.map((count) => ({ value: count.id, label: count.label }))]}
              onChange={(event) => {
                const count = unlinked.find((row) => row.id === event.target.value);
                if (count) void linkCountTo(context.matterId, ref, count);
              }}
            />
          )}
        </div>
      )}
      {(allegation || paragraph.facts.length > 0) && (
        <div>
          <h4>Facts alleged</h4>
          <ul className="dv-links">
            {paragraph.facts.map((fact) => (
              <li key={fact.id}>
                <LinkText onOpen={() => context.openItem('fact', fact.id, fact.label)}>{fact.label}</LinkText>
                {editFacts && (
                  <button type="button" className="dv-unlink" onClick={() => void unlinkFactFrom(context.matterId, ref, fact)}>
                    Unlink
                  </button>
                )}
              </li>
            ))}
          </ul>
          {editFacts && (
            <button type="button" className="btn" onClick={() => setLinkingFact(true)}>
              Link fact
            </button>
          )}
        </div>
      )}
      {noting && recording && (
        <NoteForm context={context} pleading={pleading} paragraph={responding} answer={answer} onClose={() => setNoting(false)} />
      )}
      {linkingFact && <LinkFactForm context={context} paragraph={paragraph} target={ref} onClose={() => setLinkingFact(false)} />}
    </aside>
  );
}
