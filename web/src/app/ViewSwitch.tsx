import { lazy, Suspense, useEffect, type ReactNode } from 'react';

import { CasesWindow } from '../windows/cases/CasesWindow';
import { markFirstView } from './firstView';
import type { ViewChoice } from './views';

// Only the cases window, which every start shows first, is part of the script a page loads at
// start; each other window comes in a chunk of its own when a page shows it, so that the first
// window does not wait for the areas, the composer and their libraries to be read.
const CaseWindow = lazy(() => import('../windows/case/CaseWindow').then((module) => ({ default: module.CaseWindow })));
const ItemWindow = lazy(() => import('../windows/item/ItemWindow').then((module) => ({ default: module.ItemWindow })));
const SettingsWindow = lazy(() => import('../windows/SettingsWindow').then((module) => ({ default: module.SettingsWindow })));
const NewCaseWindow = lazy(() => import('../windows/NewCaseWindow').then((module) => ({ default: module.NewCaseWindow })));

/**
 * Marks the first view once its window is on screen with text of its own: not while its chunk is
 * still coming, nor while the cases window shows only its strip as it checks the session.
 */
function Shown({ children }: { children: ReactNode }) {
  useEffect(() => markFirstView(document.getElementById('root')), []);
  return children;
}

// An item's window waits for the areas and the composer in its chunk: it says so meanwhile, from
// its first frame, rather than showing an empty window until the item's view says it itself.
const OPENING = (
  <div className="window">
    <div className="view-state">Opening…</div>
  </div>
);

function Loaded({ children, fallback = null }: { children: ReactNode; fallback?: ReactNode }) {
  return (
    <Suspense fallback={fallback}>
      <Shown>{children}</Shown>
    </Suspense>
  );
}

export function ViewSwitch({ choice }: { choice: ViewChoice }) {
  switch (choice.view) {
    case 'case':
      return (
        <Loaded>
          <CaseWindow matterId={choice.matterId} />
        </Loaded>
      );
    case 'item':
      return (
        <Loaded fallback={OPENING}>
          <ItemWindow matterId={choice.matterId} kind={choice.kind} id={choice.id} />
        </Loaded>
      );
    case 'prefs':
      return (
        <Loaded>
          <SettingsWindow pane={choice.pane} matterId={choice.matterId} />
        </Loaded>
      );
    case 'newcase':
      return (
        <Loaded>
          <NewCaseWindow />
        </Loaded>
      );
    case 'cases':
      return (
        <Shown>
          <CasesWindow />
        </Shown>
      );
  }
}
