// The opinion reader (item view "authority"): the opinions paragraph by paragraph with their
// page breaks, headnotes, key passages and find, and a passage saved from a selection.
import { useQuery } from '@tanstack/react-query';
import { ChevronDown, ChevronUp } from 'lucide-react';
import { useEffect, useMemo, useRef, useState, type KeyboardEvent as ReactKeyboardEvent } from 'react';

import { formatDate } from '../../../shared/format/format';
import { SubTabs } from '../../../shared/grid';
import { canEditIn, ItemState, OpenInWindowButton } from '../../../shared/itemView';
import { readOf } from '../../../shared/readFailed';
import type { ItemViewProps } from '../../../shared/viewContext/context';
import { authorityGates, authorityQueries, type DecisionDetail, type Opinion, type Passage } from '../../../shared/authority/data';
import { citationText, findPieces, opinionKindLabel, passagePage, passageText, type Paragraph, type TextPiece } from '../../../shared/authority/text';
import { DecisionInspector } from './DecisionInspector';
import { SamplePill } from './Pills';
import { SheetHost, useSheet } from './Sheets';
import './authority.css';
import './reader.css';

export const FLASH_MS = 1400;
const MIN_PASSAGE = 3;
/** Room the save button takes above a selection. */
const OFFER_ROOM = 36;

interface Segment {
  /** A page that begins where this segment does. */
  page: string | null;
  pieces: TextPiece[];
}

/** A paragraph cut at its page breaks, each part split at the find text's matches. */
export function paragraphSegments(paragraph: Paragraph, find: string): Segment[] {
  const breaks = [...(paragraph.p ?? [])].sort((a, b) => a[0] - b[0]);
  const segments: Segment[] = [];
  let at = 0;
  let page: string | null = null;
  for (const [offset, next] of breaks) {
    const cut = Math.max(at, Math.min(offset, paragraph.t.length));
    if (cut > at || page !== null) segments.push({ page, pieces: findPieces(paragraph.t.slice(at, cut), find) });
    at = cut;
    page = next;
  }
  segments.push({ page, pieces: findPieces(paragraph.t.slice(at), find) });
  return segments;
}

function opinionLabel(opinion: Opinion): string {
  const kind = opinionKindLabel(opinion.kind);
  if (opinion.perCuriam) return `${kind} (per curiam)`;
  return opinion.author ? `${kind} · ${opinion.author}` : kind;
}

interface SaveOffer {
  passage: Passage;
  top: number;
  left: number;
}

/** Whether any of the current selection shows in `frame`, the reader's scrolling area. */
function selectionShowsIn(frame: HTMLElement): boolean {
  const selection = window.getSelection();
  if (!selection || selection.rangeCount === 0 || selection.isCollapsed) return false;
  const box = selection.getRangeAt(0).getBoundingClientRect();
  const view = frame.getBoundingClientRect();
  return box.bottom > view.top && box.top < view.bottom;
}

function paragraphOf(node: Node | null): HTMLElement | null {
  const element = node instanceof HTMLElement ? node : (node?.parentElement ?? null);
  return element?.closest<HTMLElement>('[data-paragraph]') ?? null;
}

function Paper({
  detail,
  opinion,
  first,
  find,
  current,
  onHeadnote,
  paperRef,
}: {
  detail: DecisionDetail;
  opinion: Opinion;
  first: boolean;
  find: string;
  current: number;
  onHeadnote: (paragraph: number) => void;
  paperRef: React.RefObject<HTMLDivElement | null>;
}) {
  let match = 0;
  const keys = new Set(first ? detail.keyPassages : []);
  return (
    <article className="au-paper" ref={paperRef}>
      <header className="au-paper-head">
        <p className="au-muted">{detail.court}</p>
        <h1>
          <i>{detail.title}</i>
        </h1>
        {detail.fullTitle && <p className="au-fulltitle">{detail.fullTitle}</p>}
        <p>{citationText(detail.citation)}</p>
        <p className="au-muted">No. {detail.docketNumber ?? '—'}</p>
        <p className="au-muted">Decided {formatDate(detail.decidedAt)}</p>
        {detail.sample && <SamplePill />}
      </header>
      {first && detail.headnotes.length > 0 && (
        <section className="au-headnotes">
          <h2>Headnotes</h2>
          <ol>
            {detail.headnotes.map((headnote, index) => (
              <li key={index}>
                <button type="button" className="au-link" onClick={() => onHeadnote(headnote.paragraph)}>
                  {headnote.text}
                </button>
              </li>
            ))}
          </ol>
        </section>
      )}
      <h2 className="au-opinion-label">{opinionLabel(opinion)}</h2>
      {opinion.paragraphs.map((paragraph, index) => (
        <p key={index} data-paragraph={index} className={keys.has(index) ? 'au-para key' : 'au-para'}>
          {paragraphSegments(paragraph, find).map((segment, at) => (
            <span key={at}>
              {segment.page !== null && (
                <span className="au-page" data-page={segment.page} title={`Page ${segment.page} begins here`} role="img" aria-label={`*${segment.page}`} />
              )}
              {segment.pieces.map((piece, k) => {
                if (!piece.marked) return <span key={k}>{piece.text}</span>;
                const number = match++;
                return (
                  <mark key={k} className={number === current ? 'au-find current' : 'au-find'} data-match={number}>
                    {piece.text}
                  </mark>
                );
              })}
            </span>
          ))}
        </p>
      ))}
    </article>
  );
}

export function ReaderView({ context, itemId, mode }: ItemViewProps) {
  const detail = useQuery(authorityQueries.item(context.matterId, itemId));
  const gates = authorityGates(context.can, context.readOnly);
  const editable = canEditIn(mode);
  const [opinionIndex, setOpinionIndex] = useState(0);
  const [find, setFind] = useState('');
  const [current, setCurrent] = useState(0);
  const [offer, setOffer] = useState<SaveOffer | null>(null);
  const [sheet, setSheet] = useSheet();
  const paper = useRef<HTMLDivElement>(null);
  const scroller = useRef<HTMLDivElement>(null);

  const data = detail.data;
  const opinion = data?.opinions[opinionIndex] ?? data?.opinions[0];
  const total = useMemo(
    () => (opinion && find.trim() ? opinion.paragraphs.reduce((sum, p) => sum + findPieces(p.t, find).filter((piece) => piece.marked).length, 0) : 0),
    [opinion, find],
  );

  useEffect(() => setCurrent(0), [find, opinionIndex]);

  const flash = (element: HTMLElement | null) => {
    if (!element) return;
    element.scrollIntoView({ block: 'center' });
    element.classList.add('flash');
    setTimeout(() => element.classList.remove('flash'), FLASH_MS);
  };

  const goTo = (index: number) => {
    if (total === 0) return;
    const next = ((index % total) + total) % total;
    setCurrent(next);
    requestAnimationFrame(() => flash(paragraphOf(paper.current?.querySelector(`[data-match="${next}"]`) ?? null)));
  };

  const onFindKey = (event: ReactKeyboardEvent<HTMLInputElement>) => {
    if (event.key !== 'Enter') return;
    event.preventDefault();
    goTo(event.shiftKey ? current - 1 : current + 1);
  };

  const offerPassage = () => {
    if (!data || !opinion || !editable || !gates.folderWork) return;
    const selection = window.getSelection();
    if (!selection || selection.rangeCount === 0 || selection.isCollapsed) return setOffer(null);
    const range = selection.getRangeAt(0);
    const start = paragraphOf(range.startContainer);
    if (!start || !paper.current?.contains(start)) return setOffer(null);
    // A selection that runs on into the next paragraph keeps the part in the one it starts in.
    const within = range.cloneRange();
    if (!start.contains(range.endContainer)) within.setEnd(start, start.childNodes.length);
    const text = passageText(within.toString());
    if (Array.from(text).length < MIN_PASSAGE) return setOffer(null);
    const before = document.createRange();
    before.setStart(start, 0);
    before.setEnd(within.startContainer, within.startOffset);
    const index = Number(start.dataset.paragraph);
    const page = passagePage(opinion.paragraphs, index, text, data.citations[0]?.page ?? null, before.toString().length);
    const box = within.getBoundingClientRect();
    const frame = scroller.current!.getBoundingClientRect();
    // Above the selection, or just below it when the reader's top edge leaves no room above:
    // the button shows where the selection does, and is never cut off by the frame.
    const above = box.top - frame.top - OFFER_ROOM;
    setOffer({
      passage: { opinionId: opinion.id, paragraph: index, text, page },
      top: (above >= 0 ? above : box.bottom - frame.top + 4) + scroller.current!.scrollTop,
      left: Math.max(8, box.left - frame.left),
    });
  };

  // The button sits in the scrolled text beside its selection and moves with it: a scroll hides
  // it only once the selection is out of sight (a layout settling, or the button brought into
  // view, scrolls the reader without taking the selection away).
  const hideOfferOutOfSight = () => {
    if (offer && !selectionShowsIn(scroller.current!)) setOffer(null);
  };

  return (
    <ItemState thing="decision" read={readOf(detail)} ready={data !== undefined}>
      {() => (
        <div className="au-reader">
          <div className="list-toolbar au-reader-bar">
            <h2 className="au-reader-title">
              <i>{data!.title}</i>
            </h2>
            {data!.sample && <SamplePill />}
            <span className="spacer" />
            {mode !== 'compact' && (
              <>
                <input
                  className="input au-find-box"
                  type="search"
                  aria-label="Find in opinion"
                  placeholder="Find in opinion"
                  spellCheck={false}
                  value={find}
                  onChange={(event) => setFind(event.target.value)}
                  onKeyDown={onFindKey}
                />
                {find.trim() !== '' && <span className="au-find-count">{total === 0 ? 'Not found' : `${current + 1} of ${total}`}</span>}
                <button type="button" className="icon-btn" aria-label="Previous match" title="Previous match" disabled={total === 0} onClick={() => goTo(current - 1)}>
                  <ChevronUp aria-hidden />
                </button>
                <button type="button" className="icon-btn" aria-label="Next match" title="Next match" disabled={total === 0} onClick={() => goTo(current + 1)}>
                  <ChevronDown aria-hidden />
                </button>
              </>
            )}
            <OpenInWindowButton mode={mode} onOpen={() => context.openWindow('authority', itemId, data!.title)} />
          </div>
          {data!.opinions.length > 1 && (
            <SubTabs
              tabs={data!.opinions.map((entry, index) => ({ key: String(index), label: opinionLabel(entry) }))}
              active={String(opinionIndex)}
              onChange={(key) => setOpinionIndex(Number(key))}
            />
          )}
          <div className="au-reader-body">
            <div
              className="au-reader-scroll"
              ref={scroller}
              onMouseUp={offerPassage}
              onKeyUp={(event) => event.shiftKey && offerPassage()}
              onScroll={hideOfferOutOfSight}
            >
              {opinion ? (
                <Paper
                  detail={data!}
                  opinion={opinion}
                  first={opinionIndex === 0}
                  find={mode === 'compact' ? '' : find}
                  current={current}
                  paperRef={paper}
                  onHeadnote={(paragraph) => flash(paper.current?.querySelector<HTMLElement>(`[data-paragraph="${paragraph}"]`) ?? null)}
                />
              ) : (
                <div className="view-state">No opinion text</div>
              )}
              {offer && (
                <button
                  type="button"
                  className="btn primary au-save-passage"
                  style={{ top: offer.top, left: offer.left }}
                  onMouseUp={(event) => event.stopPropagation()}
                  onClick={() => {
                    setSheet({ kind: 'save', decision: data!, passage: offer.passage });
                    setOffer(null);
                  }}
                >
                  Save passage to folder…
                </button>
              )}
            </div>
            {mode !== 'compact' && (
              <div className="au-details" aria-label="Details">
                <DecisionInspector
                  context={context}
                  decision={data!}
                  onSave={editable ? () => setSheet({ kind: 'save', decision: data! }) : undefined}
                  onLink={editable ? () => setSheet({ kind: 'link', decision: data! }) : undefined}
                  onAsk={() => setSheet({ kind: 'ask', decision: data! })}
                />
              </div>
            )}
          </div>
          <SheetHost context={context} sheet={sheet} onClose={() => setSheet(null)} />
        </div>
      )}
    </ItemState>
  );
}
