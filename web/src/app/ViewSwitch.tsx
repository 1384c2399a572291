import { useEffect } from 'react';

import { CaseWindow } from '../windows/case/CaseWindow';
import { CasesWindow } from '../windows/cases/CasesWindow';
import { ItemWindow } from '../windows/item/ItemWindow';
import { NewCaseWindow } from '../windows/NewCaseWindow';
import { SettingsWindow } from '../windows/SettingsWindow';
import { markFirstView } from './firstView';
import type { ViewChoice } from './views';

export function ViewSwitch({ choice }: { choice: ViewChoice }) {
  useEffect(markFirstView, []);
  switch (choice.view) {
    case 'case':
      return <CaseWindow matterId={choice.matterId} />;
    case 'item':
      return <ItemWindow matterId={choice.matterId} kind={choice.kind} id={choice.id} />;
    case 'prefs':
      return <SettingsWindow pane={choice.pane} matterId={choice.matterId} />;
    case 'newcase':
      return <NewCaseWindow />;
    case 'cases':
      return <CasesWindow />;
  }
}
