// The Pleadings area: the pleadings, the complaint's matrix with the answer's responses, the
// responses across answers, and the pleading read paragraph by paragraph.
import { useQuery } from '@tanstack/react-query';
import { ScrollText } from 'lucide-react';
import { useCallback, useEffect, useLayoutEffect, useMemo, useRef, useState, type KeyboardEvent } from 'react';

import type { ResponseKind } from '../../../service/contract';
import type { AreaContext, ItemViewProps, ListViewProps } from '../../registry/context';
import { Field, FieldGrid, FormSheet, Select, TextArea, TextInput } from '../../../shared/formSheet';
import { countOf, formatDate, formatNumber, NONE } from '../../../shared/format/format';
import { filterRows, ListGrid, ListToolbar, SubTabs, type MenuEntry } from '../../../shared/grid';
import { Inspector, inspectorRow } from '../../../shared/inspector';
import { canEditIn, ItemState, OpenInWindowButton } from '../../../shared/itemView';
import {

  linkCountTo,
  linkFactTo,
  recordResponse,
  unlinkCountFrom,
  unlinkFactFrom,
  type RespondingParagraph,
} from '../actions';
import { answersLabel, MATRIX_COLUMNS, PLEADING_COLUMNS, RESPONSE_COLUMNS } from '../columns';
import {
  countPicksQuery,
  matrixQuery,
  PARAGRAPH_TYPES,
  PLEADING_KINDS,
  pleadingQuery,
  pleadingsQuery,
  RESPONSE_KINDS,
  RESPONSE_ORDER,
  responsesQuery,
  type MatrixRowView,
  type MatrixView,
  type ParagraphView,
  type PleadingDetailView,
  type PleadingView,
  type Ref,
  type ResponseRowView,
} from '../data';
import { canDo, Choice, isFiltered, LabelPill, LinkText, Muted, Pill, rowKey, Text, useSelected } from './parts';

type Tab = 'pleadings' | 'matrix' | 'responses';
const BY_FILED = { key: 'filed', direction: 'asc' } as const;
const BY_NUMBER = { key: 'number', direction: 'asc' } as const;
const RECORDABLE: readonly ResponseKind[] = ['ADMITTED', 'DENIED', 'PARTIAL', 'LACKS_KNOWLEDGE'];
const KIND_OPTIONS = RESPONSE_ORDER.map((value) => ({ value, label: RESPONSE_KINDS[value].label }));

const matchesNumber = (filter: string, number: string): boolean => {
  const wanted = filter.trim().toLowerCase().replace(/\s+/g, '');
  return wanted.startsWith('¶') && wanted.slice(1) === number.toLowerCase().replace(/\s+/g, '');
};

function respondingRows(rows: readonly MatrixRowView[]): RespondingParagraph[] {
  return rows.map((row) => ({ id: row.id, number: row.number, kind: row.response, note: row.note, confirmed: row.confirmed }));
}

export function PleadingsList({ context }: ListViewProps) {
  const { matterId, setStatus } = context;
  const pleadings = useQuery(pleadingsQuery(matterId));
  const matrix = useQuery(matrixQuery(matterId));
  const responses = useQuery(responsesQuery(matterId));
  const [tab, setTab] = useState<Tab>('pleadings');
  const [filter, setFilter] = useState('');
  const [kind, setKind] = useState<ResponseKind | ''>('');
  useEffect(() => () => setStatus(null), [setStatus]);

  const kindsOf = (list: ReadonlyArray<ResponseKind | null>) => {
    const present = RESPONSE_ORDER.filter((value) => list.includes(value));
    return [
      { value: '', label: 'All responses' },
      ...present.map((value) => ({ value, label: `${RESPONSE_KINDS[value].label} (${list.filter((k) => k === value).length})` })),
    ];
  };
  const responseOptions =
    tab === 'matrix'
      ? kindsOf((matrix.data?.rows ?? []).map((row) => row.response))
      : kindsOf((responses.data?.items ?? []).map((row) => row.kind));

  return (
    <div className="dv-split">
      <div className="list-view">
        <ListToolbar
          title="Pleadings"
          total={pleadings.data?.total}
          inspector={{ shown: context.inspector, toggle: context.toggleInspector }}
          filter={{ value: filter, onChange: setFilter }}
        >
          {tab !== 'pleadings' && (
            <span className="dv-toolbar-select">
              <Select aria-label="Responses" value={kind} options={responseOptions} onChange={(event) => setKind(event.target.value as ResponseKind | '')} />
            </span>
          )}
        </ListToolbar>
        <SubTabs
          tabs={[
            { key: 'pleadings', label: 'Pleadings', count: pleadings.data?.total },
            { key: 'matrix', label: 'Matrix', count: matrix.data?.rows.length },
            { key: 'responses', label: 'Responses', count: responses.data?.total },
          ]}
          active={tab}
          onChange={(key) => {
            setTab(key as Tab);
            setKind('');
          }}
        />
        {tab === 'pleadings' && <PleadingGrid context={context} rows={pleadings.data?.items ?? []} loading={pleadings.isPending} filter={filter} />}
        {tab === 'matrix' && <MatrixGrid context={context} matrix={matrix.data} loading={matrix.isPending} filter={filter} kind={kind} />}
        {tab === 'responses' && <ResponseGrid context={context} rows={responses.data?.items ?? []} loading={responses.isPending} filter={filter} kind={kind} />}
      </div>
    </div>
  );
}

function statusOf(setStatus: (text: string | null) => void, total: number, noun: string) {
  return (text: string | null) => setStatus(text === null || /selected$/.test(text) ? text : countOf(total, noun));
}

function PleadingGrid({ context, rows, loading, filter }: { context: AreaContext; rows: PleadingView[]; loading: boolean; filter: string }) {
  const [selected, setSelected] = useSelected<PleadingView>();
  const shown = useMemo(() => filterRows(rows, filter, (row) => [row.title, row.filedBy, PLEADING_KINDS[row.kind]]), [rows, filter]);
  const status = useCallback(statusOf(context.setStatus, rows.length, 'pleading'), [context.setStatus, rows.length]);
  const inspected = inspectorRow(context.inspector, selected);
  return (
    <div className="dv-split">
      <div className="dv-column">
        <ListGrid
          label="Pleadings"
          rows={shown}
          rowId={rowKey}
          columns={PLEADING_COLUMNS}
          defaultSort={BY_FILED}
          loading={loading}
          filtered={isFiltered(filter)}
          empty="No pleadings"
          onOpen={(row) => context.openItem('pleading', row.id, row.title)}
          onOpenWindow={(row) => context.openWindow('pleading', row.id, row.title)}
          onQuickLook={(row) => context.quickLook('pleading', row.id, row.title)}
          onSelectionChange={setSelected}
          setStatus={status}
          minWidth={880}
        />
      </div>
      {inspected && (
        <Inspector
          icon={ScrollText}
          title={inspected.title}
          subtitle={`${inspected.court ?? NONE} · ${inspected.docketNo ?? NONE}`}
          fields={[
            { label: 'Kind', value: PLEADING_KINDS[inspected.kind] },
            { label: 'Filed', value: formatDate(inspected.filedAt) },
            { label: 'Filed by', value: inspected.filedBy ?? NONE },
            { label: 'Paragraphs', value: formatNumber(inspected.paragraphs) },
            { label: 'Responds to', value: inspected.respondsTo?.label ?? NONE },
          ]}
        />
      )}
    </div>
  );
}

function RefLinks({ context, kind, refs }: { context: AreaContext; kind: 'count' | 'fact' | 'witness'; refs: readonly Ref[] }) {
  if (refs.length === 0) return <>None</>;
  return (
    <span className="dv-row">
      {refs.map((ref) => (
        <LinkText key={ref.id} onOpen={() => context.openItem(kind, ref.id, ref.label)}>
          {ref.label}
        </LinkText>
      ))}
    </span>
  );
}

function MatrixGrid({ context, matrix, loading, filter, kind }: { context: AreaContext; matrix: MatrixView | undefined; loading: boolean; filter: string; kind: ResponseKind | '' }) {
  const [selected, setSelected] = useSelected<MatrixRowView>();
  const rows = matrix?.rows ?? [];
  const shown = useMemo(() => {
    const byKind = kind ? rows.filter((row) => row.response === kind) : rows;
    if (filter.trim().startsWith('¶')) return byKind.filter((row) => matchesNumber(filter, row.number));
    return filterRows(byKind, filter, (row) => [row.number, row.text, row.heading, ...row.facts.map((f) => f.label), ...row.counts.map((c) => c.label)]);
  }, [rows, filter, kind]);
  const status = useCallback(statusOf(context.setStatus, rows.length, 'allegation'), [context.setStatus, rows.length]);
  const answer = matrix?.answer ?? null;
  const complaint = matrix?.complaint ?? null;
  const editable = canDo(context, 'count.edit') && answer !== null && complaint !== null;

  const menu = (chosen: MatrixRowView[]): MenuEntry[] => {
    if (!editable || chosen.length === 0) return [];
    return RECORDABLE.map((value) => ({
      label: `Record ${RESPONSE_KINDS[value].label}${chosen.length > 1 ? ` for ${chosen.length}` : ''}`,
      run: () => void recordResponse(context.matterId, complaint.id, answer.id, respondingRows(chosen), value),
    }));
  };
  const inspected = inspectorRow(context.inspector, selected);
  return (
    <div className="dv-split">
      <div className="dv-column">
        <ListGrid
          label="Matrix"
          rows={shown}
          rowId={rowKey}
          columns={MATRIX_COLUMNS}
          defaultSort={BY_NUMBER}
          loading={loading}
          filtered={isFiltered(filter) || kind !== ''}
          empty="No allegations"
          onOpen={() => complaint && context.openItem('pleading', complaint.id, complaint.label)}
          menuItems={menu}
          onSelectionChange={setSelected}
          setStatus={status}
          noun={['allegation', 'allegations']}
          minWidth={900}
        />
      </div>
      {inspected && (
        <Inspector
          title={`Complaint ¶ ${inspected.number}`}
          subtitle={inspected.heading}
          fields={[]}
          sections={[
            {
              title: editable ? `Response · ${answer.label}` : 'Allegation',
              content: editable ? (
                <div className="dv-row">
                  {!inspected.response && <Muted>Not recorded</Muted>}
                  <Choice<ResponseKind>
                    label="Response"
                    options={KIND_OPTIONS}
                    value={inspected.response}
                    onChoose={(value) => void recordResponse(context.matterId, complaint.id, answer.id, respondingRows([inspected]), value)}
                  />
                </div>
              ) : (
                <div className="dv-row">
                  <Pill>Allegation</Pill>
                  {inspected.response && <LabelPill value={RESPONSE_KINDS[inspected.response]} />}
                </div>
              ),
            },
            { title: 'Allegation', content: <Text>{inspected.text}</Text> },
            { title: 'Counts', content: <RefLinks context={context} kind="count" refs={inspected.counts} /> },
            { title: 'Facts', content: <RefLinks context={context} kind="fact" refs={inspected.facts} /> },
            { title: 'Witnesses', content: <RefLinks context={context} kind="witness" refs={inspected.witnesses} /> },
          ]}
        />
      )}
    </div>
  );
}

function ResponseGrid({ context, rows, loading, filter, kind }: { context: AreaContext; rows: ResponseRowView[]; loading: boolean; filter: string; kind: ResponseKind | '' }) {
  const [selected, setSelected] = useSelected<ResponseRowView>();
  const shown = useMemo(
    () =>
      filterRows(kind ? rows.filter((row) => row.kind === kind) : rows, filter, (row) => [row.text, row.allegation, row.pleading.label, row.number, answersLabel(row)]),
    [rows, filter, kind],
  );
  const status = useCallback(statusOf(context.setStatus, rows.length, 'response'), [context.setStatus, rows.length]);
  const inspected = inspectorRow(context.inspector, selected);
  return (
    <div className="dv-split">
      <div className="dv-column">
        <ListGrid
          label="Responses"
          rows={shown}
          rowId={rowKey}
          columns={RESPONSE_COLUMNS}
          loading={loading}
          filtered={isFiltered(filter) || kind !== ''}
          empty="No responses"
          onOpen={(row) => context.openItem('pleading', row.pleading.id, row.pleading.label)}
          onSelectionChange={setSelected}
          setStatus={status}
          noun={['response', 'responses']}
          minWidth={900}
        />
      </div>
      {inspected && (
        <Inspector
          title={inspected.number ? `${inspected.pleading.label} ¶ ${inspected.number}` : inspected.pleading.label}
          subtitle={`Answers ${answersLabel(inspected)}`}
          sections={[
            { title: 'Response', content: <><LabelPill value={RESPONSE_KINDS[inspected.kind]} />{inspected.text && <Text>{inspected.text}</Text>}</> },
            { title: 'Allegation', content: <Text>{inspected.allegation}</Text> },
            {
              title: 'Pleadings',
              content: (
                <ul className="dv-links">
                  {[inspected.pleading, inspected.answers.pleading].map((ref) => (
                    <li key={ref.id}>
                      <LinkText onOpen={() => context.openItem('pleading', ref.id, ref.label)}>{ref.label}</LinkText>
                    </li>
                  ))}
                </ul>
              ),
            },
          ]}
        />
      )}
    </div>
  );
}

// ——— The pleading's item view ———

export function PleadingItem({ context, itemId, mode }: ItemViewProps) {
  const detail = useQuery(pleadingQuery(context.matterId, itemId));
  const all = useQuery(pleadingsQuery(context.matterId));
  return (
    <ItemState thing="pleading" loading={detail.isPending} error={detail.error} ready={detail.data !== undefined}>
      {() => <PleadingBody context={context} pleading={detail.data!} pleadings={all.data?.items ?? []} mode={mode} />}
    </ItemState>
  );
}

/** The paragraphs with the heading shown before each one whose heading differs from the last. */
export function withHeadings(paragraphs: readonly ParagraphView[]): Array<{ paragraph: ParagraphView; heading: string | null }> {
  let last: string | null = null;
  return paragraphs.map((paragraph) => {
    const heading = paragraph.heading && paragraph.heading !== last ? paragraph.heading : null;
    last = paragraph.heading;
    return { paragraph, heading };
  });
}

function PleadingBody({
  context,
  pleading,
  pleadings,
  mode,
}: {
  context: AreaContext;
  pleading: PleadingDetailView;
  pleadings: readonly PleadingView[];
  mode: ItemViewProps['mode'];
}) {
  const compact = !canEditIn(mode);
  const [filter, setFilter] = useState('');
  const [selectedId, setSelectedId] = useState<string | null>(null);
  const doc = useRef<HTMLDivElement>(null);
  const shown = useMemo(() => {
    if (filter.trim().startsWith('¶')) return pleading.paragraphList.filter((row) => matchesNumber(filter, row.number));
    return filterRows(pleading.paragraphList, filter, (row) => [row.number, row.text, row.heading]);
  }, [pleading, filter]);
  const selected = shown.find((row) => row.id === selectedId) ?? null;
  const answer = pleadings.find((row) => row.kind === 'ANSWER' && row.respondsTo?.id === pleading.id) ?? pleadings.find((row) => row.respondsTo?.id === pleading.id) ?? null;

  useLayoutEffect(() => {
    if (!selectedId) return;
    const element = doc.current?.querySelector(`[data-paragraph="${CSS.escape(selectedId)}"]`);
    if (element && 'scrollIntoView' in element) (element as HTMLElement).scrollIntoView({ block: 'nearest' });
  }, [selectedId]);

  const onKeyDown = (event: KeyboardEvent) => {
    if (shown.length === 0) return;
    const at = selected ? shown.indexOf(selected) : -1;
    let next: number | null = null;
    if (event.key === 'ArrowDown') next = Math.min(shown.length - 1, at + 1);
    else if (event.key === 'ArrowUp') next = at < 0 ? shown.length - 1 : Math.max(0, at - 1);
    else if (event.key === 'Home') next = 0;
    else if (event.key === 'End') next = shown.length - 1;
    else if (event.key === 'Escape') {
      if (!selected) return;
      setSelectedId(null);
      event.preventDefault();
      event.stopPropagation();
      return;
    } else return;
    event.preventDefault();
    setSelectedId(shown[next]!.id);
  };

  const caption = pleading.court || pleading.docketNo ? `${pleading.court ?? NONE} · Case No. ${pleading.docketNo ?? NONE}` : NONE;
  return (
    <div className="dv-item">
      <header className="dv-item-head">
        <h1 className="selectable">{pleading.title}</h1>
        {!compact && (
          <input className="input filter" type="search" placeholder="Filter" aria-label="Filter" value={filter} onChange={(event) => setFilter(event.target.value)} />
        )}
        <OpenInWindowButton mode={mode} onOpen={() => context.openWindow('pleading', pleading.id, pleading.title)} />
      </header>
      <div className="dv-item-main">
        <div ref={doc} className="dv-doc" tabIndex={0} role="listbox" aria-label="Paragraphs" onKeyDown={onKeyDown}>
          <div className="dv-caption">
            <p>{caption}</p>
            <h2 className="selectable">{pleading.title}</h2>
            <p>{`Filed ${formatDate(pleading.filedAt)} · ${pleading.filedBy ?? NONE}`}</p>
          </div>
          {shown.length === 0 && <div className="dv-state">{isFiltered(filter) ? 'No matches' : 'No paragraphs'}</div>}
          {withHeadings(shown).map(({ paragraph, heading }) => (
            <div key={paragraph.id}>
              {heading && <h3 className="dv-heading">{heading}</h3>}
              <div
                className="dv-paragraph"
                role="option"
                data-paragraph={paragraph.id}
                aria-selected={paragraph.id === selectedId}
                onClick={() => {
                  setSelectedId(paragraph.id);
                  doc.current?.focus();
                }}
              >
                <span className="number">{`${paragraph.number}.`}</span>
                <span className="text selectable">{paragraph.text}</span>
                <span>{paragraph.response && <LabelPill value={RESPONSE_KINDS[paragraph.response.kind]} />}</span>
              </div>
            </div>
          ))}
        </div>
        {!compact && <ParagraphSide context={context} pleading={pleading} paragraph={selected} answer={answer} />}
      </div>
    </div>
  );
}

function ParagraphSide({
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

function NoteForm({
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

function LinkFactForm({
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


