// The paper's geometry: how tall one page's writing is on screen, how many pages the text
// fills, which page the reader is on, where the page-break rules go, and the zoom steps.
import type { CourtFormat } from '../formats/courtFormat';

export const PX_PER_INCH = 96;
export const ZOOM_MIN = 0.5;
export const ZOOM_MAX = 2;
export const ZOOM_STEP = 0.1;
export const QUICK_LOOK_MIN = 0.4;
export const QUICK_LOOK_MAX = 1;
/** What a quick look leaves beside the paper. */
export const QUICK_LOOK_GUTTER_PX = 40;
/** Where in the visible desk the current page is read: 30 % down from its top. */
export const READING_LINE = 0.3;

type Layout = Pick<CourtFormat, 'page' | 'margins'>;

/** One page's writing area in pixels at zoom 1. */
export function writingHeight(format: Layout): number {
  return (format.page.heightIn - format.margins.topIn - format.margins.bottomIn) * PX_PER_INCH;
}

/** The pages the editor's rendered height fills, at least one. */
export function pageCount(editorHeight: number, format: Layout): number {
  const height = writingHeight(format);
  if (!(height > 0) || !Number.isFinite(editorHeight)) return 1;
  return Math.max(1, Math.ceil((editorHeight - 2) / height));
}

export interface ScrollPlace {
  /** The desk's top on screen. */
  deskTop: number;
  /** The desk's visible height. */
  deskHeight: number;
  /** The paper's top on screen (moves as the desk scrolls). */
  paperTop: number;
  zoom: number;
}

/** The page under the reading line, between 1 and `pages`. */
export function currentPage(place: ScrollPlace, format: Layout, pages: number): number {
  const height = writingHeight(format);
  const offset = (place.deskTop + READING_LINE * place.deskHeight - place.paperTop) / place.zoom;
  const page = Math.floor((offset - format.margins.topIn * PX_PER_INCH) / height) + 1;
  if (!Number.isFinite(page)) return 1;
  return Math.min(Math.max(page, 1), Math.max(pages, 1));
}

export interface PageBreak {
  /** From the paper's top, at zoom 1. */
  top: number;
  /** The page that begins here. */
  label: number;
}

export function pageBreaks(format: Layout, pages: number): PageBreak[] {
  const height = writingHeight(format);
  const top = format.margins.topIn * PX_PER_INCH;
  return Array.from({ length: Math.max(pages - 1, 0) }, (_, index) => ({
    top: top + (index + 1) * height,
    label: index + 2,
  }));
}

/** The paper's least height at zoom 1: both margins and every page's writing. */
export function paperMinHeight(format: Layout, pages: number): number {
  return (format.margins.topIn + format.margins.bottomIn) * PX_PER_INCH + pages * writingHeight(format);
}

function roundZoom(value: number): number {
  return Math.round(value * 10) / 10;
}

/** One step in or out, kept between 50 % and 200 %. */
export function stepZoom(zoom: number, direction: 1 | -1): number {
  return Math.min(ZOOM_MAX, Math.max(ZOOM_MIN, roundZoom(zoom + direction * ZOOM_STEP)));
}

/** The zoom that fits the page to a quick look `available` pixels wide. */
export function quickLookZoom(available: number, format: Pick<CourtFormat, 'page'>): number {
  const paper = format.page.widthIn * PX_PER_INCH;
  if (!(available > 0) || !(paper > 0)) return QUICK_LOOK_MAX;
  return Math.min(QUICK_LOOK_MAX, Math.max(QUICK_LOOK_MIN, (available - QUICK_LOOK_GUTTER_PX) / paper));
}

export function zoomText(zoom: number): string {
  return `${Math.round(zoom * 100)}%`;
}

/** The paper's type: the format's font first, then the serif faces that stand in for it. */
export function paperFontFamily(format: Pick<CourtFormat, 'font'>): string {
  const family = format.font.family.replace(/["\\]/g, '');
  return `"${family}", "Times New Roman", Tinos, "Liberation Serif", serif`;
}

export function bodyLineHeight(format: Pick<CourtFormat, 'bodySpacing'>): number {
  return format.bodySpacing * 1.15;
}
