// The pleading's item view: the pleading read paragraph by paragraph, stepped through with the
// keys, beside the chosen paragraph. The paragraphs are a list box under the caption, grouped by
// their headings; the focus stays on it, and it names the chosen paragraph.
import { useQuery } from '@tanstack/react-query';
import { useLayoutEffect, useMemo, useRef, useState, type KeyboardEvent } from 'react';

import type { AreaContext, ItemViewProps } from '../../../shared/viewContext/context';
import { formatDate, NONE } from '../../../shared/format/format';
import { filterRows } from '../../../shared/grid';
import { canEditIn, ItemState, OpenInWindowButton } from '../../../shared/itemView';
import { readOf } from '../../../shared/readFailed';
import { RESPONSE_KINDS } from '../../../service/contract/labels';
import { pleadingQuery, pleadingsQuery, type ParagraphView, type PleadingDetailView, type PleadingView } from '../data';
import { ParagraphSide } from './ParagraphSide';
import { isFiltered, LabelPill } from './parts';
import { byNumber } from './pleadingParts';

export function PleadingItem({ context, itemId, mode }: ItemViewProps) {
  const detail = useQuery(pleadingQuery(context.matterId, itemId));
  const all = useQuery(pleadingsQuery(context.matterId));
  return (
    <ItemState thing="pleading" read={readOf(detail)} ready={detail.data !== undefined}>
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

/** The paragraphs in runs under the heading shown before the first of each run; those before any heading have none. */
export function headingRuns(paragraphs: readonly ParagraphView[]): Array<{ heading: string | null; paragraphs: ParagraphView[] }> {
  const runs: Array<{ heading: string | null; paragraphs: ParagraphView[] }> = [];
  for (const { paragraph, heading } of withHeadings(paragraphs)) {
    if (heading !== null || runs.length === 0) runs.push({ heading, paragraphs: [] });
    runs.at(-1)!.paragraphs.push(paragraph);
  }
  return runs;
}

/** The element id of a paragraph's option. */
function paragraphElementId(id: string): string {
  return `dv-paragraph-${encodeURIComponent(id)}`;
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
  const shown = useMemo(
    () => byNumber(pleading.paragraphList, filter) ?? filterRows(pleading.paragraphList, filter, (row) => [row.number, row.text, row.heading]),
    [pleading, filter],
  );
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
        <div className="dv-page">
          <div className="dv-caption">
            <p>{caption}</p>
            <h2 className="selectable">{pleading.title}</h2>
            <p>{`Filed ${formatDate(pleading.filedAt)} · ${pleading.filedBy ?? NONE}`}</p>
          </div>
          {shown.length === 0 && <div className="dv-state">{isFiltered(filter) ? 'No matches' : 'No paragraphs'}</div>}
          <div
            ref={doc}
            className="dv-doc"
            tabIndex={0}
            role="listbox"
            aria-label="Paragraphs"
            aria-activedescendant={selected ? paragraphElementId(selected.id) : undefined}
            onKeyDown={onKeyDown}
          >
            {headingRuns(shown).map((run) => {
              const options = run.paragraphs.map((paragraph) => (
                <div
                  key={paragraph.id}
                  id={paragraphElementId(paragraph.id)}
                  className="dv-paragraph"
                  role="option"
                  data-paragraph={paragraph.id}
                  aria-selected={paragraph.id === selectedId}
                  onClick={() => {
                    setSelectedId(paragraph.id);
                    doc.current?.focus({ preventScroll: true });
                  }}
                >
                  <span className="number">{`${paragraph.number}.`}</span>
                  <span className="text selectable">{paragraph.text}</span>
                  <span>{paragraph.response && <LabelPill value={RESPONSE_KINDS[paragraph.response.kind]} />}</span>
                </div>
              ));
              if (run.heading === null) return options;
              return (
                <div key={`${run.paragraphs[0]!.id}:heading`} role="group" aria-label={run.heading}>
                  <div className="dv-heading" aria-hidden>
                    {run.heading}
                  </div>
                  {options}
                </div>
              );
            })}
          </div>
        </div>
        {!compact && <ParagraphSide context={context} pleading={pleading} paragraph={selected} answer={answer} />}
      </div>
    </div>
  );
}
