// The document window's status bar: page, words, lock, save state, court format and zoom.
import { Minus, Plus } from 'lucide-react';

import { formatNumber } from '../../shared/format/format';
import { useSaveStatus, type SaveStatusSource } from '../documents';
import type { CourtFormat } from '../formats/courtFormat';
import { stepZoom, ZOOM_MAX, ZOOM_MIN, zoomText } from './paper';

export interface StatusBarProps {
  page: number;
  pages: number;
  words: number;
  lockText: string;
  /** The lock is someone else's: an amber dot beside its text. */
  lockedByOther: boolean;
  /** The save state, followed here alone: a save redraws only its text. */
  saveStatus: SaveStatusSource;
  format: Pick<CourtFormat, 'label' | 'sourceNote'>;
  zoom: number;
  onZoom: (zoom: number) => void;
}

export function wordsText(words: number): string {
  return `${formatNumber(words)} ${words === 1 ? 'word' : 'words'}`;
}

function SaveText({ source }: { source: SaveStatusSource }) {
  return <span className="cw-status-item" data-status="save">{useSaveStatus(source).saveText}</span>;
}

export function StatusBar({ page, pages, words, lockText, lockedByOther, saveStatus, format, zoom, onZoom }: StatusBarProps) {
  return (
    <footer className="cw-status" aria-label="Document status">
      <span className="cw-status-item" data-status="page">{`Page ${page} of ${pages}`}</span>
      <span className="cw-status-item" data-status="words">{wordsText(words)}</span>
      <span className="cw-status-item" data-status="lock">
        {lockedByOther ? <span className="dot amber" aria-hidden /> : null}
        {lockText}
      </span>
      <SaveText source={saveStatus} />
      <span className="cw-status-spacer" />
      <span className="cw-status-item cw-status-format" data-status="format" title={format.sourceNote}>{format.label}</span>
      <span className="cw-zoom" role="group" aria-label="Zoom">
        <button type="button" className="icon-btn" aria-label="Zoom out" title="Zoom out" disabled={zoom <= ZOOM_MIN} onClick={() => onZoom(stepZoom(zoom, -1))}>
          <Minus aria-hidden />
        </button>
        <span className="cw-zoom-value" data-status="zoom">{zoomText(zoom)}</span>
        <button type="button" className="icon-btn" aria-label="Zoom in" title="Zoom in" disabled={zoom >= ZOOM_MAX} onClick={() => onZoom(stepZoom(zoom, 1))}>
          <Plus aria-hidden />
        </button>
      </span>
    </footer>
  );
}
