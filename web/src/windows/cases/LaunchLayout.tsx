import type { ReactNode } from 'react';

/** Lets the user move the window by the parts of the page that are not controls. */
export const DRAG_REGION = { 'data-drag-region': '' } as const;

/** The strip at the top of every launch screen that moves the window, and nothing else. */
export function DragStrip() {
  return <div className="drag-strip" {...DRAG_REGION} />;
}

/** The front door's layout: the brand column beside the form column. */
export function LaunchLayout({ children }: { children: ReactNode }) {
  return (
    <main className="launch">
      <DragStrip />
      <div className="brand" {...DRAG_REGION}>
        <div>
          <img className="wordmark light" src="/brand/quorvane-wordmark.svg" alt="Quorvane" draggable={false} />
          <img className="wordmark dark" src="/brand/quorvane-wordmark-dark.svg" alt="" draggable={false} />
        </div>
        <p className="small">Case files, evidence and drafting for litigation teams.</p>
      </div>
      <div className="form">{children}</div>
    </main>
  );
}
