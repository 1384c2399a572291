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

/** Marks the first view once its window is on screen, not while its chunk is still coming. */
function Shown({ children }: { children: ReactNode }) {
  useEffect(markFirstView, []);
  return children;
}

function Loaded({ children }: { children: ReactNode }) {
  return (
    <Suspense fallback={null}>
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
        <Loaded>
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
