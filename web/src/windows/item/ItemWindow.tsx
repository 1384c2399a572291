// One item of a case in a native window of its own ("?view=item&matter=&kind=&id="). Links in
// it open further item windows; areas and the assistant belong to the case window.
import { useQuery } from '@tanstack/react-query';
import { useEffect, useMemo, useState } from 'react';

import '../../areas/all';
import { canFrom } from '../../shared/viewContext/capabilities';
import type { AreaContext } from '../../shared/viewContext/context';
import type { ItemRef } from '../../shared/viewContext/itemKinds';
import { ItemViewHost } from '../../areas/registry/ViewHost';
import { useMenuCommand } from '../../service/menu';
import { queries } from '../../service/queryKeys';
import { closeProgramWindow, openItemWindow, programWindowTitle } from '../../service/windows';
import { showNotice } from '../../shared/notices';
import { redoLast, undoLast } from '../../shared/undo';
import { isReadOnly } from '../case/caseData';
import { QuickLook } from '../case/QuickLook';
import { TitleBarFrame } from '../case/TitleBarFrame';
import { WindowFrame } from '../WindowFrame';
import '../case/case.css';

export interface ItemWindowProps {
  matterId: string;
  kind: string;
  id: string;
}

/** The title the window was opened with: the native one in the program, the page's in a browser. */
function useOpenedTitle(): string {
  const [title, setTitle] = useState(() => document.title);
  useEffect(() => {
    let live = true;
    programWindowTitle()
      .then((value) => live && typeof value === 'string' && setTitle(value))
      .catch(() => undefined);
    return () => {
      live = false;
    };
  }, []);
  return title;
}

function fireAndForget(call: Promise<unknown>): void {
  void call.catch(() => undefined);
}

export function ItemWindow({ matterId, kind, id }: ItemWindowProps) {
  // Only the case window keeps the case detail fresh; here it is read as any other query.
  const detail = useQuery(queries.matter(matterId));
  const opened = useOpenedTitle();
  const [inspector, setInspector] = useState(true);
  const [quickLook, setQuickLook] = useState<ItemRef | null>(null);
  const matter = detail.data;

  const context = useMemo<AreaContext>(() => {
    const inWindow = (kindOf: ItemRef['kind'], itemId: string, title: string) =>
      fireAndForget(openItemWindow(matterId, kindOf, itemId, title));
    return {
      matterId,
      openArea: () => {},
      openItem: inWindow,
      openWindow: inWindow,
      quickLook: (kindOf, itemId, title) => setQuickLook({ kind: kindOf, id: itemId, title }),
      inspector,
      toggleInspector: () => setInspector((shown) => !shown),
      setStatus: () => {},
      can: canFrom(matter?.capabilities),
      readOnly: isReadOnly(matter),
      askAi: () => showNotice('Ask AI is in the case window'),
    };
  }, [matterId, inspector, matter]);

  useMenuCommand((menuId) => {
    switch (menuId) {
      case 'file.close_tab':
      case 'file.close_window':
        fireAndForget(closeProgramWindow());
        break;
      case 'view.inspector':
        setInspector((shown) => !shown);
        break;
      case 'edit.undo':
        void undoLast();
        break;
      case 'edit.redo':
        void redoLast();
        break;
    }
  });

  return (
    <WindowFrame view="item">
      <TitleBarFrame>
        <span className="titlebar-name selectable">
          {opened}
          {matter ? ` — ${matter.name}` : ''}
        </span>
      </TitleBarFrame>
      <main className="item-window">
        <ItemViewHost
          kind={kind}
          itemId={id}
          title={opened}
          mode="window"
          context={context}
          missing={<div className="view-state">Can’t open this item</div>}
        />
      </main>
      {quickLook && (
        <QuickLook
          target={quickLook}
          context={context}
          onOpen={(target) => {
            setQuickLook(null);
            context.openItem(target.kind, target.id, target.title);
          }}
          onOpenWindow={(target) => {
            setQuickLook(null);
            context.openWindow(target.kind, target.id, target.title);
          }}
          onClose={() => setQuickLook(null)}
        />
      )}
    </WindowFrame>
  );
}
