// The list of cases under the header: the column row, then a window of case rows over a body as
// tall as all of them, so the scroll bar and the keys reach every case while only those in view
// are in the page. The keys move the selection from the filter field as well as from the grid,
// and both name the selected row to assistive technology as their active descendant; so that
// row is always in the page, in view or not.
import { useLayoutEffect, useRef, type CSSProperties } from 'react';

import type { MatterSummary } from '../../service/contract';
import { useViewport } from '../../shared/grid/useViewport';
import { roleLabel } from './caseList';
import { CASE_ROW_HEIGHT_PX, caseRowWindow, scrollToShow } from './caseRows';

export type LastColumn = 'firm' | 'court';

/** The grid's element id, which the filter field names as what it controls. */
export const CASES_GRID_ID = 'cases-grid';

/** The element id of a case's row. */
export function caseRowId(matterId: string): string {
  return `cases-row-${encodeURIComponent(matterId)}`;
}

interface RowProps {
  matter: MatterSummary;
  index: number;
  selected: boolean;
  lastColumn: LastColumn;
  onSelect(id: string): void;
  onOpen(matter: MatterSummary): void;
  style?: CSSProperties;
}

function CaseRow({ matter, index, selected, lastColumn, onSelect, onOpen, style }: RowProps) {
  const closed = matter.closedAt != null;
  return (
    <div
      id={caseRowId(matter.id)}
      role="row"
      aria-rowindex={index + 2}
      style={style}
      className={selected ? 'cases-row selected' : 'cases-row'}
      aria-selected={selected}
      data-id={matter.id}
      onMouseDown={() => onSelect(matter.id)}
      onDoubleClick={() => onOpen(matter)}
    >
      <div role="gridcell" className="cases-name">
        <span className="cases-title">
          <strong>{matter.name}</strong>
          {closed && <span className="pill slate">Closed</span>}
        </span>
        <span className="cases-caption">{matter.caption}</span>
      </div>
      <div role="gridcell" className="mono">
        {matter.caseNumber ?? '—'}
      </div>
      <div role="gridcell">{roleLabel(matter.role)}</div>
      <div role="gridcell">{lastColumn === 'firm' ? matter.firm.name : (matter.court ?? '—')}</div>
    </div>
  );
}

interface CaseGridProps {
  listed: readonly MatterSummary[];
  selectedId: string | null;
  lastColumn: LastColumn;
  onSelect(id: string): void;
  onOpen(matter: MatterSummary): void;
}

export function CaseGrid({ listed, selectedId, lastColumn, onSelect, onOpen }: CaseGridProps) {
  const box = useRef<HTMLDivElement>(null);
  const [view, measure] = useViewport(box);
  const selectedIndex = selectedId === null ? -1 : listed.findIndex((matter) => matter.id === selectedId);

  // A shorter list (a filter typed while scrolled down) pulls the scroll offset back, and not every
  // engine says so with a scroll event; it is read again so that the rows drawn are those in view.
  useLayoutEffect(measure, [listed.length, measure]);

  // The keys move the selection through rows that may not be drawn yet; it is brought into view by
  // its place in the list.
  useLayoutEffect(() => {
    const target = box.current;
    if (selectedIndex < 0 || !target) return;
    const next = scrollToShow(selectedIndex, target.scrollTop, target.clientHeight);
    if (next === null) return;
    target.scrollTop = next;
    measure();
  }, [box, selectedIndex, measure]);

  const { first, end } = caseRowWindow(listed.length, view.scrollTop, view.height, selectedIndex);
  const away = selectedIndex >= 0 && (selectedIndex < first || selectedIndex >= end);
  const rowProps = { lastColumn, onSelect, onOpen };
  return (
    // The grid is its own scrolling box, so that taking the focus never scrolls it.
    <div
      ref={box}
      id={CASES_GRID_ID}
      className="cases-body"
      role="grid"
      aria-label="Cases"
      aria-rowcount={listed.length + 1}
      aria-activedescendant={selectedIndex >= 0 ? caseRowId(listed[selectedIndex]!.id) : undefined}
      tabIndex={0}
      onScroll={measure}
    >
      <div className="cases-grid">
        <div role="row" aria-rowindex={1} className="cases-row cases-columns">
          <div role="columnheader">Case</div>
          <div role="columnheader">Number</div>
          <div role="columnheader">Your role</div>
          <div role="columnheader">{lastColumn === 'firm' ? 'Firm' : 'Court'}</div>
        </div>
        <div className="cases-rows" style={{ height: listed.length * CASE_ROW_HEIGHT_PX }}>
          <div className="cases-window" style={{ transform: `translateY(${first * CASE_ROW_HEIGHT_PX}px)` }}>
            {listed.slice(first, end).map((matter, offset) => (
              <CaseRow key={matter.id} matter={matter} index={first + offset} selected={first + offset === selectedIndex} {...rowProps} />
            ))}
          </div>
          {away && (
            <CaseRow
              key={listed[selectedIndex]!.id}
              matter={listed[selectedIndex]!}
              index={selectedIndex}
              selected
              style={{ position: 'absolute', top: selectedIndex * CASE_ROW_HEIGHT_PX, left: 0, right: 0 }}
              {...rowProps}
            />
          )}
        </div>
      </div>
    </div>
  );
}
