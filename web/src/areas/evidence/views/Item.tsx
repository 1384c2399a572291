// An evidence item in a tab, an item window or Quick Look: its pages, the file and its details.
import { useQuery } from '@tanstack/react-query';
import { ChevronLeft, ChevronRight, ZoomIn, ZoomOut } from 'lucide-react';
import { useState } from 'react';

import { canEditIn, ItemState, OpenInWindowButton } from '../../../shared/itemView';
import { readOf } from '../../../shared/readFailed';
import type { ItemViewProps } from '../../../shared/viewContext/context';
import { queries } from '../data';
import { openTitle, pageStep, ZOOM_MAX, ZOOM_MIN, zoomStep } from '../labels';
import { Details } from './Details';
import { EditForm } from './EditSheet';
import { Viewer } from './Viewer';
import './evidence.css';

export function EvidenceItem({ context, itemId, mode }: ItemViewProps) {
  const item = useQuery(queries.evidenceItem(context.matterId, itemId));
  const [page, setPage] = useState(1);
  const [zoom, setZoom] = useState(100);
  const [editing, setEditing] = useState(false);
  const compact = mode === 'compact';

  return (
    <ItemState thing="item" read={readOf(item)} ready={item.data !== undefined}>
      {() => {
        const data = item.data!;
        const pages = data.pageCount ?? 1;
        const shown = Math.min(page, Math.max(1, pages));
        return (
          <div className={compact ? 'ev-item compact' : 'ev-item'}>
            <div className="ev-item-toolbar">
              <span className="mono ev-code">{data.code}</span>
              <h2 className="ev-item-title selectable" title={data.title}>
                {data.title}
              </h2>
              <span className="spacer" />
              {pages > 1 && (
                <div className="ev-group">
                  <button
                    type="button"
                    className="icon-btn"
                    aria-label="Previous page"
                    title="Previous page"
                    disabled={shown <= 1}
                    onClick={() => setPage(pageStep(shown, pages, -1))}
                  >
                    <ChevronLeft aria-hidden />
                  </button>
                  <span className="ev-figure">
                    {shown} of {pages}
                  </span>
                  <button
                    type="button"
                    className="icon-btn"
                    aria-label="Next page"
                    title="Next page"
                    disabled={shown >= pages}
                    onClick={() => setPage(pageStep(shown, pages, 1))}
                  >
                    <ChevronRight aria-hidden />
                  </button>
                </div>
              )}
              <div className="ev-group">
                <button
                  type="button"
                  className="icon-btn"
                  aria-label="Zoom out"
                  title="Zoom out"
                  disabled={zoom <= ZOOM_MIN}
                  onClick={() => setZoom(zoomStep(zoom, -1))}
                >
                  <ZoomOut aria-hidden />
                </button>
                <span className="ev-figure">{zoom}%</span>
                <button
                  type="button"
                  className="icon-btn"
                  aria-label="Zoom in"
                  title="Zoom in"
                  disabled={zoom >= ZOOM_MAX}
                  onClick={() => setZoom(zoomStep(zoom, 1))}
                >
                  <ZoomIn aria-hidden />
                </button>
              </div>
              <OpenInWindowButton mode={mode} onOpen={() => context.openWindow('evidence', data.id, openTitle(data))} />
            </div>
            <div className="ev-item-body">
              {pages > 1 && !compact && (
                <nav className="ev-thumbs" aria-label="Pages">
                  {Array.from({ length: pages }, (_, at) => at + 1).map((number) => (
                    <button
                      key={number}
                      type="button"
                      className="ev-thumb"
                      aria-current={number === shown ? 'page' : undefined}
                      onClick={() => setPage(number)}
                    >
                      <span className="ev-thumb-sheet" aria-hidden />
                      Page {number}
                    </button>
                  ))}
                </nav>
              )}
              <div className="ev-desk">
                <Viewer matterId={context.matterId} item={data} page={shown} zoom={zoom} />
              </div>
              {!compact && (
                <Details
                  context={context}
                  item={data}
                  label="Details"
                  page={pages > 1 ? shown : null}
                  editable={canEditIn(mode)}
                  onEdit={() => setEditing(true)}
                />
              )}
            </div>
            {editing && <EditForm context={context} item={data} onClose={() => setEditing(false)} />}
          </div>
        );
      }}
    </ItemState>
  );
}
