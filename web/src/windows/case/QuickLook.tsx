import { useEffect, useRef } from 'react';

import { withoutBidiControls } from '../../service/bidiControls';
import type { AreaContext } from '../../shared/viewContext/context';
import type { ItemRef } from '../../shared/viewContext/itemKinds';
import { ItemViewHost } from '../../areas/registry/ViewHost';
import { Dialog } from './Dialog';

export interface QuickLookProps {
  target: ItemRef;
  context: AreaContext;
  onOpen: (target: ItemRef) => void;
  onOpenWindow: (target: ItemRef) => void;
  onClose: () => void;
}

function inTextField(element: Element | null): boolean {
  return element instanceof HTMLInputElement || element instanceof HTMLTextAreaElement || (element as HTMLElement | null)?.isContentEditable === true;
}

/** A look at an item without leaving the list: its view in compact form. */
export function QuickLook({ target, context, onOpen, onOpenWindow, onClose }: QuickLookProps) {
  const latest = useRef(onClose);
  latest.current = onClose;
  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if (event.key !== ' ' || inTextField(document.activeElement)) return;
      event.preventDefault();
      event.stopPropagation();
      latest.current();
    };
    // After the key that opened the preview, so that Space toggles it rather than closing it at once.
    const timer = setTimeout(() => window.addEventListener('keydown', onKey, true));
    return () => {
      clearTimeout(timer);
      window.removeEventListener('keydown', onKey, true);
    };
  }, []);

  // The item's title as its tab shows it: isolated, with nothing in it that reorders it.
  const title = withoutBidiControls(target.title);
  return (
    <Dialog label={title} className="quicklook" width={720} onClose={onClose}>
      <div className="dialog-head">
        <h2 className="selectable">
          <bdi>{title}</bdi>
        </h2>
      </div>
      <div className="quicklook-body">
        <ItemViewHost
          kind={target.kind}
          itemId={target.id}
          title={target.title}
          mode="compact"
          context={context}
          missing={<div className="view-state">No preview</div>}
        />
      </div>
      <div className="dialog-foot">
        <button type="button" className="btn" onClick={() => onOpen(target)}>
          Open
        </button>
        <button type="button" className="btn" onClick={() => onOpenWindow(target)}>
          Open in New Window
        </button>
        <span className="spacer" />
        <button type="button" className="btn primary" autoFocus onClick={onClose}>
          Close
        </button>
      </div>
    </Dialog>
  );
}
