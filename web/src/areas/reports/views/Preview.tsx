// The report laid out as letter pages: every piece is measured at the content width, the pages
// are cut from those heights, and the same pages are handed to the printer.
import { Fragment, useEffect, useLayoutEffect, useMemo, useRef, useState, type ReactNode } from 'react';
import { createPortal } from 'react-dom';

import { columnWidths, layoutPages, pageBox, type Heights, type PageBox, type Piece } from '../layout';
import { cellText, EMPTY_TABLE_TEXT, isLandscape, WORK_PRODUCT_LINE, type Report } from '../model';

export interface PreviewProps {
  report: Report;
  caption: string;
  /** 1 is 100 %. */
  zoom: number;
}

function Head({ report, caption }: { report: Report; caption: string }) {
  return (
    <div className="rp-head">
      <h1>{report.title}</h1>
      <p className="rp-caption">{caption}</p>
      {report.workProduct && <p className="rp-wp-line">{WORK_PRODUCT_LINE}</p>}
    </div>
  );
}

function Cols({ widths }: { widths: number[] }) {
  return (
    <colgroup>
      {widths.map((width, at) => (
        <col key={at} style={{ width: `${width}%` }} />
      ))}
    </colgroup>
  );
}

/** Every piece once, unpaged, for measuring. */
function Measure({ report, caption, widths, box, onMeasured }: {
  report: Report;
  caption: string;
  widths: number[][];
  box: PageBox;
  onMeasured: (heights: Heights) => void;
}) {
  const root = useRef<HTMLDivElement>(null);
  useLayoutEffect(() => {
    const at = root.current!;
    const height = (selector: string) => (at.querySelector<HTMLElement>(selector)?.getBoundingClientRect().height ?? 0);
    onMeasured({
      head: height('[data-m="head"]'),
      tables: report.tables.map((_, t) => {
        const rows = [...at.querySelectorAll<HTMLElement>(`[data-m="rows-${t}"] > tr`)].map((row) => row.getBoundingClientRect().height);
        return {
          caption: height(`[data-m="caption-${t}"]`),
          header: height(`[data-m="header-${t}"]`),
          rows,
          empty: height(`[data-m="empty-${t}"]`),
          note: height(`[data-m="note-${t}"]`),
        };
      }),
    });
  });
  return (
    <div ref={root} className="rp-measure rp-body" aria-hidden style={{ width: box.contentWidth }}>
      <div data-m="head">
        <Head report={report} caption={caption} />
      </div>
      {report.tables.map((table, t) => (
        <Fragment key={t}>
          {table.caption && <h2 className="rp-table-caption" data-m={`caption-${t}`}>{table.caption}</h2>}
          <table className="rp-table">
            <Cols widths={widths[t]!} />
            <thead data-m={`header-${t}`}>
              <tr>{table.columns.map((column, c) => <th key={c}>{column}</th>)}</tr>
            </thead>
            <tbody data-m={`rows-${t}`}>
              {table.rows.map((row, r) => (
                <tr key={r}>{table.columns.map((_, c) => <td key={c}>{cellText(row[c])}</td>)}</tr>
              ))}
            </tbody>
          </table>
          <p className="rp-empty" data-m={`empty-${t}`}>{EMPTY_TABLE_TEXT}</p>
          {table.note && <p className="rp-note" data-m={`note-${t}`}>{table.note}</p>}
        </Fragment>
      ))}
    </div>
  );
}

/** One page's pieces, the rows of a table gathered under its header. */
function PageBody({ report, caption, widths, pieces }: { report: Report; caption: string; widths: number[][]; pieces: Piece[] }) {
  const out: ReactNode[] = [];
  let at = 0;
  while (at < pieces.length) {
    const piece = pieces[at]!;
    if (piece.kind === 'header') {
      const table = report.tables[piece.table]!;
      const rows: number[] = [];
      at += 1;
      while (at < pieces.length && pieces[at]!.kind === 'row' && (pieces[at] as { table: number }).table === piece.table) {
        rows.push((pieces[at] as { row: number }).row);
        at += 1;
      }
      out.push(
        <table key={`t${piece.table}-${rows[0] ?? 'h'}`} className="rp-table">
          <Cols widths={widths[piece.table]!} />
          <thead>
            <tr>{table.columns.map((column, c) => <th key={c}>{column}</th>)}</tr>
          </thead>
          <tbody>
            {rows.map((r) => (
              <tr key={r}>{table.columns.map((_, c) => <td key={c}>{cellText(table.rows[r]![c])}</td>)}</tr>
            ))}
          </tbody>
        </table>,
      );
      continue;
    }
    if (piece.kind === 'head') out.push(<Head key="head" report={report} caption={caption} />);
    if (piece.kind === 'caption') out.push(<h2 key={`c${piece.table}`} className="rp-table-caption">{report.tables[piece.table]!.caption}</h2>);
    if (piece.kind === 'empty') out.push(<p key={`e${piece.table}`} className="rp-empty">{EMPTY_TABLE_TEXT}</p>);
    if (piece.kind === 'note') out.push(<p key={`n${piece.table}`} className="rp-note">{report.tables[piece.table]!.note}</p>);
    at += 1;
  }
  return <>{out}</>;
}

function Pages({ report, caption, widths, box, pages }: { report: Report; caption: string; widths: number[][]; box: PageBox; pages: Piece[][] }) {
  return (
    <>
      {pages.map((pieces, at) => (
        <section key={at} className="rp-page" style={{ width: box.width, height: box.height }} aria-label={`Page ${at + 1}`}>
          <header className="rp-running" style={{ height: box.margin, padding: `0 ${box.margin}px` }}>
            <span>{caption}</span>
            {report.workProduct && <span className="rp-wp">Attorney work product</span>}
          </header>
          <div className="rp-body" style={{ left: box.margin, top: box.margin, width: box.contentWidth }}>
            <PageBody report={report} caption={caption} widths={widths} pieces={pieces} />
          </div>
          <footer className="rp-running foot" style={{ height: box.margin, padding: `0 ${box.margin}px` }}>
            <span>{report.title}</span>
            <span>{`Page ${at + 1} of ${pages.length}`}</span>
          </footer>
        </section>
      ))}
    </>
  );
}

/** Bumps once the page's fonts have loaded, so the layout is measured again with them. */
function useFontsLoaded(): number {
  const [loaded, setLoaded] = useState(0);
  useEffect(() => {
    let alive = true;
    void document.fonts?.ready.then(() => alive && setLoaded((n) => n + 1));
    return () => {
      alive = false;
    };
  }, []);
  return loaded;
}

export function Preview({ report, caption, zoom }: PreviewProps) {
  const box = pageBox(isLandscape(report));
  const widths = useMemo(() => report.tables.map(columnWidths), [report]);
  const fonts = useFontsLoaded();
  const [laid, setLaid] = useState<{ report: Report; fonts: number; pages: Piece[][] } | null>(null);
  const current = laid && laid.report === report && laid.fonts === fonts ? laid.pages : null;

  return (
    <>
      {current === null && (
        <Measure
          report={report}
          caption={caption}
          widths={widths}
          box={box}
          onMeasured={(heights) => setLaid({ report, fonts, pages: layoutPages(report, heights, box.contentHeight) })}
        />
      )}
      {laid && (
        <div className="rp-pages" style={{ zoom }}>
          <Pages report={laid.report} caption={caption} widths={widths} box={box} pages={laid.pages} />
        </div>
      )}
      {laid &&
        createPortal(
          <div className="rp-print">
            <style>{`@page { size: letter ${box.landscape ? 'landscape' : 'portrait'}; margin: 0; }`}</style>
            <Pages report={laid.report} caption={caption} widths={widths} box={box} pages={laid.pages} />
          </div>,
          document.body,
        )}
    </>
  );
}
