// The page of one case ("?view=case&matter=<id>"). The tab list lives here, above the case view,
// so that it outlasts the error view: when the case can be read again it comes back with the
// tabs that were open.
import { useQuery } from '@tanstack/react-query';
import { useCallback, useState } from 'react';

import '../../areas/all';
import './fileSlots';
import './aiSlot';
import './readInSlot';
import { closeProgramWindow, showCasesWindow } from '../../service/windows';
import { WindowFrame } from '../WindowFrame';
import { caseDetailQuery, caseStanding } from './caseData';
import { CaseShell } from './CaseShell';
import { ErrorView } from './ErrorView';
import { INITIAL_TABS, type TabsState } from './tabs';
import { TitleBarFrame } from './TitleBarFrame';
import './case.css';

export interface CaseWindowProps {
  matterId: string;
}

export function CaseWindow({ matterId }: CaseWindowProps) {
  const detail = useQuery(caseDetailQuery(matterId));
  const [tabs, setTabsState] = useState<TabsState>(INITIAL_TABS);
  const setTabs = useCallback((update: (state: TabsState) => TabsState) => setTabsState(update), []);
  const standing = caseStanding(detail.data !== undefined, detail.error);

  let content;
  if (standing === 'loading') {
    content = (
      <>
        <TitleBarFrame />
        <main className="case-loading">Opening…</main>
      </>
    );
  } else if (standing === 'failed' || !detail.data) {
    content = (
      <ErrorView
        error={detail.error}
        onCases={() => {
          void showCasesWindow()
            .catch(() => undefined)
            .then(() => closeProgramWindow())
            .catch(() => undefined);
        }}
      />
    );
  } else {
    content = (
      <CaseShell
        matter={detail.data}
        offline={standing === 'offline'}
        syncedAt={detail.dataUpdatedAt}
        tabs={tabs}
        setTabs={setTabs}
      />
    );
  }
  return <WindowFrame view="case">{content}</WindowFrame>;
}
