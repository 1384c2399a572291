// The desk with the ruler and the paper: the editor's text at the court format's page size,
// type and margins, the page-break rules, the zoom, and the page the reader is on.
import type { Editor } from '@tiptap/core';
import { memo, useCallback, useEffect, useLayoutEffect, useRef, useState, type KeyboardEvent, type MouseEvent } from 'react';

import { PaperContent, Ruler, type ComposerContextValue } from '../editor/ui';
import type { CourtFormat } from '../formats/courtFormat';
import { positionNear } from './caret';
import { deskScroll } from './deskKeys';
import {
  bodyLineHeight, currentPage, pageBreaks, pageCount, paperFontFamily, paperMinHeight, PX_PER_INCH, quickLookZoom,
} from './paper';
import './window.css';

/** The desk's name for a screen reader: the page the text is written on. */
const DESK_LABEL = 'Page';

export interface PageState {
  pages: number;
  current: number;
}

export interface PaperProps {
  editor: Editor;
  format: CourtFormat;
  context: ComposerContextValue;
  /** The chosen zoom; a quick look fits its own. */
  zoom: number;
  quickLook?: boolean;
  onPages?: (state: PageState) => void;
}

// The editor draws its own text; the desk around it needs drawing only when its props move.
export const Paper = memo(function Paper({ editor, format, context, zoom: chosen, quickLook = false, onPages }: PaperProps) {
  const desk = useRef<HTMLDivElement>(null);
  const paper = useRef<HTMLDivElement>(null);
  const text = useRef<HTMLDivElement>(null);
  const [pages, setPages] = useState(1);
  const [fitted, setFitted] = useState(1);
  const zoom = quickLook ? fitted : chosen;
  const report = useRef(onPages);
  report.current = onPages;
  const last = useRef<PageState>({ pages: 0, current: 0 });

  const readPage = useCallback(() => {
    const deskBox = desk.current?.getBoundingClientRect();
    const paperBox = paper.current?.getBoundingClientRect();
    if (!deskBox || !paperBox) return;
    const current = currentPage({ deskTop: deskBox.top, deskHeight: deskBox.height, paperTop: paperBox.top, zoom }, format, pages);
    if (last.current.pages === pages && last.current.current === current) return;
    last.current = { pages, current };
    report.current?.({ pages, current });
  }, [format, pages, zoom]);

  useLayoutEffect(() => {
    const element = text.current;
    if (!element) return;
    const measure = () => setPages(pageCount(element.offsetHeight, format));
    measure();
    const observer = new ResizeObserver(measure);
    observer.observe(element);
    return () => observer.disconnect();
  }, [format, zoom]);

  useLayoutEffect(() => {
    if (!quickLook || !desk.current) return;
    const element = desk.current;
    const fit = () => setFitted(quickLookZoom(element.clientWidth, format));
    fit();
    const observer = new ResizeObserver(fit);
    observer.observe(element);
    return () => observer.disconnect();
  }, [quickLook, format]);

  useEffect(readPage, [readPage]);

  const press = (event: MouseEvent<HTMLDivElement>) => {
    if (event.button !== 0 || event.shiftKey || !editor.isEditable) return;
    if (event.target instanceof Node && editor.view.dom.contains(event.target)) return;
    const pos = positionNear(editor, event.clientX, event.clientY);
    if (pos === null) return;
    event.preventDefault();
    editor.chain().focus(undefined, { scrollIntoView: false }).setTextSelection(pos).run();
  };

  // Only a key pressed on the desk itself: the text's keys come this way too, on their way up.
  const scrollByKey = (event: KeyboardEvent<HTMLDivElement>) => {
    const element = event.currentTarget;
    if (event.target !== element) return;
    const to = deskScroll(event, element);
    if (to === null) return;
    event.preventDefault();
    element.scrollTo(to.left, to.top);
  };

  const width = format.page.widthIn * PX_PER_INCH;
  const height = paperMinHeight(format, pages);
  const { topIn, rightIn, bottomIn, leftIn } = format.margins;
  // A paper wider than the desk is scrolled to sideways, the ruler with it; the desk takes the
  // keyboard's focus too, so that a line's far end can be brought into view without a pointer.
  // It is a region of the window, which F6 comes to.
  return (
    <div
      ref={desk}
      className={quickLook ? 'cw-desk is-quicklook' : 'cw-desk'}
      onScroll={readPage}
      data-zoom={zoom}
      tabIndex={quickLook ? undefined : 0}
      role={quickLook ? undefined : 'region'}
      aria-label={quickLook ? undefined : DESK_LABEL}
      data-region={quickLook ? undefined : ''}
      onKeyDown={quickLook ? undefined : scrollByKey}
    >
      <div className="cw-desk-sheet">
        {quickLook ? null : (
          <div className="cw-ruler" style={{ width: width * zoom }}>
            <Ruler format={format} zoom={zoom} />
          </div>
        )}
        <div className="cw-paper-frame" style={{ width: width * zoom, height: height * zoom }}>
          <div
            ref={paper}
            className="cw-paper"
            data-theme="light"
            data-pages={pages}
            onMouseDown={press}
            style={{
              width,
              minHeight: height,
              padding: `${topIn}in ${rightIn}in ${bottomIn}in ${leftIn}in`,
              transform: zoom === 1 ? undefined : `scale(${zoom})`,
              fontFamily: paperFontFamily(format),
              fontSize: `${format.font.sizePt}pt`,
              lineHeight: bodyLineHeight(format),
            }}
          >
            <div ref={text} className="cw-text">
              <PaperContent editor={editor} context={context} />
            </div>
            {/* The rules sit in one layer of their own, sized by the paper and closed to what is
                inside it, so that laying out a typed key's text does not lay them out too. */}
            <div className="cw-page-rules" aria-hidden>
              {pageBreaks(format, pages).map((rule) => (
                <div key={rule.label} className="cw-page-rule" style={{ top: rule.top }}>
                  <span>{rule.label}</span>
                </div>
              ))}
            </div>
          </div>
        </div>
      </div>
    </div>
  );
});
