// The reading as it happens: the pleading on the left, what has been found on the right. Every
// text here comes from the service and is shown as text.
import { AlertCircle, Building2, User } from 'lucide-react';
import { memo, useEffect, useLayoutEffect, useRef, useSyncExternalStore } from 'react';

import { countOf } from '../format/format';
import { Chunks } from './Chunks';
import { boardDate, clockText } from './dates';
import type { EngineSnapshot, EngineSource } from './engine';
import { nameKey } from './labels';
import type { Caption, CastMember, Paragraph, ReadingView as View, ViewClaim, ViewDate, ViewSum } from './types';
import './readingView.css';

export function useEngine(engine: EngineSource): EngineSnapshot {
  return useSyncExternalStore(engine.subscribe, engine.snapshot, engine.snapshot);
}

function Tag({ children }: { children: string }) {
  return <span className="ri-tag">{children}</span>;
}

const ParagraphRow = memo(function ParagraphRow({
  paragraph,
  state,
  flash,
}: {
  paragraph: Paragraph;
  state: 'focus' | 'read' | 'ahead';
  flash: boolean;
}) {
  return (
    <p className={`ri-para ${state}${flash ? ' flash' : ''}`}>
      <span className="ri-para-n">{paragraph.n}.</span>
      <span className="ri-para-text">{paragraph.text}</span>
    </p>
  );
});

/** Paragraphs drawn in runs of this many, so that a step redraws only the runs it touches. */
const RUN = 50;

/**
 * A run of paragraphs. `focusAt` is the focused index when it lies in the run; before the run it
 * is -1 (all ahead) and after it `Infinity` (all read), so the runs a step does not touch keep
 * their props.
 */
const ParagraphRun = memo(function ParagraphRun({
  paragraphs,
  from,
  focusAt,
  flashAt,
}: {
  paragraphs: readonly Paragraph[];
  from: number;
  focusAt: number;
  flashAt: number;
}) {
  return (
    <div className="ri-run">
      {paragraphs.slice(from, from + RUN).map((paragraph, offset) => {
        const at = from + offset;
        return (
          <ParagraphRow
            key={paragraph.n}
            paragraph={paragraph}
            state={at === focusAt ? 'focus' : focusAt >= 0 && at < focusAt ? 'read' : 'ahead'}
            flash={at === flashAt}
          />
        );
      })}
    </div>
  );
});

// Each paragraph's place by its number, made once per pleading: a step finds the paragraphs it
// focuses and flashes without a walk through the whole pleading.
const placesOf = new WeakMap<readonly Paragraph[], Map<string, number>>();
function placeOf(paragraphs: readonly Paragraph[], n: string | null): number {
  if (n === null) return -1;
  let places = placesOf.get(paragraphs);
  if (!places) {
    places = new Map();
    for (let at = paragraphs.length - 1; at >= 0; at -= 1) places.set(paragraphs[at]!.n, at);
    placesOf.set(paragraphs, places);
  }
  return places.get(n) ?? -1;
}

function runStarts(count: number): number[] {
  return Array.from({ length: Math.ceil(count / RUN) }, (_, run) => run * RUN);
}

const Pleading = memo(function Pleading({
  paragraphs,
  focus,
  flash,
  status,
  caption,
}: {
  paragraphs: readonly Paragraph[];
  focus: string | null;
  flash: string | null;
  status: string;
  caption: Caption | undefined;
}) {
  const column = useRef<HTMLDivElement>(null);
  const focusAt = placeOf(paragraphs, focus);
  const flashAt = placeOf(paragraphs, flash);

  // The focused paragraph sits about a third of the way down. It is found by its place in its
  // run, without a selector matched against the whole pleading, and measured against the column
  // (its offsetTop would count from its run, which contains its layout).
  useLayoutEffect(() => {
    const box = column.current;
    if (!box || focusAt < 0) return;
    const row = box.getElementsByClassName('ri-run')[Math.floor(focusAt / RUN)]?.children[focusAt % RUN];
    if (!row) return;
    const top = row.getBoundingClientRect().top - box.getBoundingClientRect().top + box.scrollTop;
    box.scrollTop = Math.max(0, top - box.clientHeight / 3);
  }, [focusAt]);

  if (paragraphs.length === 0) {
    return (
      <div className="ri-pleading ri-waiting">
        <div className="spinner" aria-hidden />
        <span>{status}</span>
      </div>
    );
  }
  const parties = [caption?.plaintiffs, caption?.defendants].every((side) => side && side.trim() !== '');
  return (
    // A column that scrolls on its own: the keyboard must be able to reach it to scroll it.
    <div className="ri-pleading selectable" ref={column} tabIndex={0} role="region" aria-label="Pleading">
      {caption && (caption.court || caption.caseNumber || parties || caption.title) && (
        <div className="ri-caption">
          {caption.court && <div>{caption.court}</div>}
          {caption.caseNumber && <div className="ri-muted">{caption.caseNumber}</div>}
          {parties && (
            <div>
              {caption.plaintiffs} <span className="ri-muted">v.</span> {caption.defendants}
            </div>
          )}
          {caption.title && <div className="ri-caption-title">{caption.title}</div>}
        </div>
      )}
      {runStarts(paragraphs.length).map((from) => {
        const inRun = (at: number) => at >= from && at < from + RUN;
        return (
          <ParagraphRun
            key={from}
            paragraphs={paragraphs}
            from={from}
            focusAt={inRun(focusAt) ? focusAt : focusAt >= from + RUN ? Infinity : -1}
            flashAt={inRun(flashAt) ? flashAt : -1}
          />
        );
      })}
    </div>
  );
});

function pars(paragraphs: readonly string[]) {
  if (paragraphs.length === 0) return <span className="ri-nopara">No ¶</span>;
  return paragraphs.slice(0, 3).map((n) => (
    <span key={n} className="ri-para-ref">
      ¶{n}
    </span>
  ));
}

// Rows keep their identity from step to step, so each is keyed by its object: an insertion in
// the middle of a sorted list then redraws only the new row.
const rowKeys = new WeakMap<object, number>();
let nextRowKey = 0;
function rowKey(row: object): number {
  let key = rowKeys.get(row);
  if (key === undefined) {
    key = ++nextRowKey;
    rowKeys.set(row, key);
  }
  return key;
}

const ClaimCard = memo(function ClaimCard({ row: claim }: { row: ViewClaim }) {
  return (
    <div className="ri-claim" data-key={`c:${claim.key}`}>
      <div className="ri-claim-head">
        <strong>Count {claim.number}</strong> <span>{claim.title}</span> {claim.pending && <span className="ri-muted">Heading</span>}
      </div>
      {claim.against.length > 0 && <div className="ri-muted">Against {claim.against.join(', ')}</div>}
      {claim.elements.map((element, at) => (
        <div key={at} className="ri-element" data-key={`e:${claim.ai}:${element.title}`}>
          <span>{element.title}</span> <span className="ri-refs">{pars(element.paragraphs)}</span>
        </div>
      ))}
    </div>
  );
});

// The board's lists in chunks of about a screenful: a claim with its elements is some ten lines.
const ROWS_CHUNK = 25;
const CLAIMS_CHUNK = 3;

// The height of a line of the board and of a row around one, for the room a chunk not yet drawn
// holds; a chunk drawn once keeps its real height.
const LINE_PX = 19;
const ROW_PX = 23;
const rowHeight = () => ROW_PX;
const claimHeight = (claim: ViewClaim) => 13 + (1 + (claim.against.length > 0 ? 1 : 0) + claim.elements.length) * (LINE_PX + 3);

// A claim keeps its key when a heading's claim is filled or an element is added to it.
const claimKey = (claim: ViewClaim) => claim.key;

const Claims = memo(function Claims({ claims }: { claims: readonly ViewClaim[] }) {
  const elements = claims.reduce((sum, claim) => sum + claim.elements.length, 0);
  const read = claims.some((claim) => !claim.pending);
  return (
    <section>
      <h3>
        Claims <span className="ri-muted">{claims.length}</span> <span className="ri-muted">{countOf(elements, 'element')}</span>{' '}
        {read && <Tag>Needs review</Tag>}
      </h3>
      <Chunks rows={claims} size={CLAIMS_CHUNK} Row={ClaimCard} keyOf={claimKey} heightOf={claimHeight} />
    </section>
  );
});

const CastRow = memo(function CastRow({ row: member }: { row: CastMember }) {
  return (
    <div className="ri-cast" data-key={`w:${nameKey(member.name)}`}>
      {member.org ? <Building2 size={14} aria-label="Organisation" /> : <User size={14} aria-label="Person" />}
      <span>{member.name}</span>
      <span className="ri-muted">{member.role}</span>
    </div>
  );
});

const Cast = memo(function Cast({ cast }: { cast: readonly CastMember[] }) {
  return (
    <section>
      <h3>Parties and People</h3>
      <Chunks rows={cast} size={ROWS_CHUNK} Row={CastRow} keyOf={rowKey} heightOf={rowHeight} />
    </section>
  );
});

const SumRow = memo(function SumRow({ row: sum }: { row: ViewSum }) {
  return (
    <div className="ri-sum">
      <span>{sum.amount}</span> <span className="ri-para-ref">¶{sum.paragraph}</span>
    </div>
  );
});

const Sums = memo(function Sums({ money }: { money: readonly ViewSum[] }) {
  return (
    <section>
      <h3>
        Sums <Tag>By rule</Tag>
      </h3>
      <Chunks rows={money} size={ROWS_CHUNK} Row={SumRow} keyOf={rowKey} heightOf={rowHeight} />
    </section>
  );
});

const DateRow = memo(function DateRow({ row: date }: { row: ViewDate }) {
  return (
    <div className="ri-date" data-key={`d:${date.title}`}>
      <span className="ri-date-when">{boardDate(date.iso, date.display)}</span>
      <span>{date.title}</span>
      {date.paragraph !== null && <span className="ri-para-ref">¶{date.paragraph}</span>}
    </div>
  );
});

const Dates = memo(function Dates({ dates }: { dates: readonly ViewDate[] }) {
  return (
    <section>
      <h3>
        Dates <Tag>Needs review</Tag>
      </h3>
      <p className="ri-hint">Dates exactly as the pleading states them. Quorvane does not calculate deadlines.</p>
      <Chunks rows={dates} size={ROWS_CHUNK} Row={DateRow} keyOf={rowKey} heightOf={rowHeight} />
    </section>
  );
});

// The engine hands out a new snapshot at every tick for its clock; the board redraws only when
// the view itself changed.
const Board = memo(function Board({ view }: { view: View }) {
  const board = useRef<HTMLDivElement>(null);
  useEffect(() => {
    if (!view.latest) return;
    const item = board.current?.querySelector(`[data-key="${CSS.escape(view.latest)}"]`);
    item?.scrollIntoView?.({ block: 'nearest' });
  }, [view.latest]);
  return (
    <div className="ri-board" ref={board}>
      <Claims claims={view.claims} />
      <Cast cast={view.cast} />
      <Sums money={view.money} />
      <Dates dates={view.dates} />
      <section>
        <h3>
          Allegations <span className="ri-muted">{view.allegations}</span>
        </h3>
      </section>
    </div>
  );
});

export function ReadingView({ engine, caption }: { engine: EngineSource; caption?: Caption }) {
  const state = useEngine(engine);
  const { view, error } = state;
  return (
    <div className="ri-reading">
      <div className="ri-bar" role="status">
        {error !== null ? <AlertCircle size={16} className="ri-stop" aria-hidden /> : state.drained ? null : <div className="spinner" aria-hidden />}
        <span className="ri-status">{error !== null ? 'The reading stopped' : view.status}</span>
        <progress className="ri-progress" max={1} value={view.progress} aria-label="Progress" />
        <span className="ri-clock">{clockText(state.elapsed)}</span>
      </div>
      {error !== null ? (
        <p className="ri-error">{error}</p>
      ) : (
        <div className="ri-columns">
          <Pleading paragraphs={view.paragraphs} focus={view.focus} flash={view.flash} status={view.status} caption={caption} />
          <Board view={view} />
        </div>
      )}
    </div>
  );
}
