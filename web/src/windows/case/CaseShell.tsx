// The case on screen: title bar, banner, navigator, tabs with their views, status bar, and the
// palettes, previews and sheets over them.
import { useQuery } from '@tanstack/react-query';
import { Upload } from 'lucide-react';
import { memo, useCallback, useEffect, useMemo, useRef, useState } from 'react';

import { AreaRegistry, findArea, isVisible, type AreaGroup } from '../../areas/registry/areas';
import { canFrom } from '../../shared/viewContext/capabilities';
import type { AiFocus, AreaContext } from '../../shared/viewContext/context';
import type { ItemKind, ItemRef } from '../../shared/viewContext/itemKinds';
import { AreaViewHost, ItemViewHost } from '../../areas/registry/ViewHost';
import { viewRegistry } from '../../areas/registry/views';
import type { MatterDetail } from '../../service/contract';
import { currentBackendKind } from '../../service/backendChoice';
import { useMenuCommand } from '../../service/menu';
import { queries } from '../../service/queryKeys';
import {
  closeWindow,
  openCaseWindow,
  openItemWindow,
  openSettings,
  printPage,
  setWindowTitle,
  showCasesWindow,
} from '../../service/windows';
import { readInAllowed, readInAllowedStore, readInRequestStore } from '../../shared/caseWindow/readIn';
import { caseScreenStore } from '../../shared/caseWindow/screen';
import { setReviewBadge } from '../../shared/desktopNotify';
import { redoLast, undoLast } from '../../shared/undo';
import { ShownContext } from '../../shared/viewContext/shown';
import { createStore, useStore } from '../../shared/valueStore';
import { isReadOnly, readOnlyBanner, useCaseCounts } from './caseData';
import { CaseTitleBar } from './CaseTitleBar';
import { useDropToAdd } from './dropToAdd';
import { FindPalette } from './FindPalette';
import { runCaseMenu } from './menuTable';
import { Navigator } from './Navigator';
import type { PaletteCase, PaletteRow } from './palette';
import { QuickLook } from './QuickLook';
import { signOutFromCase } from './signOut';
import { caseSlot } from '../../areas/registry/caseSlots';
import { StatusBar, TabStatus } from './StatusBar';
import { SwitchCase } from './SwitchCase';
import { TabStrip } from './TabStrip';
import { activeTab, areaTab, closeTab, itemTab, openTab, panelId, stepTab, type Tab, type TabsState } from './tabs';
import { TICK_MS } from './useNow';

export interface CaseShellProps {
  matter: MatterDetail;
  offline: boolean;
  syncedAt: number;
  tabs: TabsState;
  setTabs: (update: (state: TabsState) => TabsState) => void;
}

/** Started without waiting: a failure of these native calls shows nothing. */
function fireAndForget(call: Promise<unknown>): void {
  void call.catch(() => undefined);
}

/** The AI panel's focus when none was given: the item of the active tab, as its area gives it. */
function focusOfTab(tab: Tab | undefined): AiFocus | null {
  return tab?.kind === 'item' ? viewRegistry.aiFocusOf(tab.item, tab.id, tab.title) : null;
}

type ReadInState = { document: { evidenceId: string; title: string } | null } | null;

interface TabBodyProps {
  tab: Tab;
  shown: boolean;
  context: AreaContext;
}

/**
 * The shown tab is drawn again with the window's clock, as a view that writes a time (a day's
 * count, an age) without a clock of its own expects; a hidden tab is drawn once it is shown.
 */
function useClockWhileShown(shown: boolean): void {
  const [, setNow] = useState(0);
  useEffect(() => {
    if (!shown) return undefined;
    const timer = setInterval(() => setNow(Date.now()), TICK_MS);
    return () => clearInterval(timer);
  }, [shown]);
}

// A tab's view, drawn again only when its tab, its context or whether it is shown moves, and
// with the clock while it is shown: the window around it redraws for its reads, its sheets and
// the status bar, which no tab's view shows. A hidden tab keeps its view (its state, its place,
// its reads), and views that need not follow their reads while hidden are told so
// (`ShownContext`).
const TabBody = memo(function TabBody({ tab, shown, context }: TabBodyProps) {
  useClockWhileShown(shown);
  return (
    <ShownContext value={shown}>
      {tab.kind === 'area' ? (
        <AreaViewHost areaId={tab.area} context={context} />
      ) : (
        <ItemViewHost kind={tab.item} itemId={tab.id} title={tab.title} mode="tab" context={context} />
      )}
    </ShownContext>
  );
});

export function CaseShell({ matter, offline, syncedAt, tabs, setTabs }: CaseShellProps) {
  const matterId = matter.id;
  const can = useMemo(() => canFrom(matter.capabilities), [matter.capabilities]);
  const readOnly = isReadOnly(matter);
  const me = useQuery(queries.me());
  const matters = useQuery(queries.matters());
  const evidence = useQuery(queries.evidence(matterId));
  const countList = useCaseCounts(matterId);

  const [navigatorOpen, setNavigatorOpen] = useState(true);
  const [group, setGroup] = useState<AreaGroup>('Case');
  const [inspectorOpen, setInspectorOpen] = useState(true);
  const [paletteOpen, setPaletteOpen] = useState(false);
  const [switcherOpen, setSwitcherOpen] = useState(false);
  const [quickLook, setQuickLook] = useState<ItemRef | null>(null);
  // Each tab's status text, which the status bar alone follows: a tab's new count or word count
  // redraws the bar, not the window.
  const [statusTexts] = useState(() => createStore<Readonly<Record<string, string>>>({}));
  const [aiOpen, setAiOpen] = useState(false);
  const [aiFocus, setAiFocus] = useState<AiFocus | null>(null);
  const [aiPending, setAiPending] = useState<string | null>(null);
  const [droppedFiles, setDroppedFiles] = useState<string[] | null>(null);
  const [sheet, setSheet] = useState<'reports' | 'export' | null>(null);
  const [readIn, setReadIn] = useState<ReadInState>(null);

  const active = activeTab(tabs);
  const canReadIn = readInAllowed(matter.practiceArea, can('count.edit'), readOnly);

  // Opening an area the user may not see does nothing, wherever the request came from.
  const openArea = useCallback(
    (areaId: string) => {
      const record = findArea(areaId);
      if (!record || !isVisible(record, can)) return;
      setTabs((state) => openTab(state, areaTab(areaId)));
    },
    [can, setTabs],
  );
  const openItem = useCallback(
    (kind: ItemKind, id: string, title: string) => setTabs((state) => openTab(state, itemTab(kind, id, title))),
    [setTabs],
  );
  const openWindow = useCallback(
    (kind: ItemKind, id: string, title: string) => fireAndForget(openItemWindow(matterId, kind, id, title)),
    [matterId],
  );
  const askAi = useCallback(
    (question: string, focus?: AiFocus | null) => {
      setAiFocus(focus ?? null);
      setAiPending(question);
      setAiOpen(true);
    },
    [],
  );

  // One context per tab, kept while the tab is open so that its view is not disturbed by others.
  const contexts = useRef(new Map<string, AreaContext>());
  const contextFor = (key: string): AreaContext => {
    const made = contexts.current.get(key);
    const fresh: AreaContext = {
      matterId,
      openArea,
      openItem,
      openWindow,
      quickLook: (kind, id, title) => setQuickLook({ kind, id, title }),
      inspector: inspectorOpen,
      toggleInspector: () => setInspectorOpen((open) => !open),
      setStatus: (text) =>
        statusTexts.set((texts) => {
          if ((texts[key] ?? null) === text) return texts;
          const next = { ...texts };
          if (text === null) delete next[key];
          else next[key] = text;
          return next;
        }),
      can,
      readOnly,
      askAi,
    };
    if (made && made.inspector === fresh.inspector && made.can === fresh.can && made.readOnly === fresh.readOnly && made.openArea === fresh.openArea) {
      return made;
    }
    contexts.current.set(key, fresh);
    return fresh;
  };
  useEffect(() => {
    const open = new Set(tabs.tabs.map((tab) => tab.key));
    for (const key of contexts.current.keys()) if (!open.has(key)) contexts.current.delete(key);
    statusTexts.set((texts) => {
      const kept = Object.fromEntries(Object.entries(texts).filter(([key]) => open.has(key)));
      return Object.keys(kept).length === Object.keys(texts).length ? texts : kept;
    });
  }, [tabs.tabs, statusTexts]);

  // The navigator's group follows the shown tab.
  useEffect(() => {
    if (active?.kind === 'area') {
      const record = findArea(active.area);
      if (record) setGroup(record.group);
    } else if (active?.kind === 'item' && active.item === 'count') {
      setGroup('Case');
    }
  }, [active]);

  useEffect(() => {
    fireAndForget(setWindowTitle(active ? `${matter.name} — ${active.title}` : matter.name));
    caseScreenStore.set(active?.title ?? null);
  }, [matter.name, active]);

  const review = matter.badges?.review ?? 0;
  const holdsAi = can('ai.query');
  useEffect(() => {
    void setReviewBadge(holdsAi ? review : 0);
  }, [holdsAi, review]);

  useEffect(() => {
    readInAllowedStore.set(canReadIn);
  }, [canReadIn]);
  const readInRequest = useStore(readInRequestStore);
  useEffect(() => {
    if (readInRequest === null) return;
    readInRequestStore.set(null);
    if (!canReadIn) return;
    setReadIn({ document: readInRequest === 'choose' ? null : readInRequest });
  }, [readInRequest, canReadIn]);

  const mayAddEvidence = can('evidence.upload') && !readOnly;
  const dragging = useDropToAdd(mayAddEvidence, setDroppedFiles);

  const toggleAi = () => {
    if (can('assistant.panel')) setAiOpen((open) => !open);
  };

  useMenuCommand((id) => {
    runCaseMenu(id, {
      openArea,
      find: () => setPaletteOpen(true),
      reports: () => setSheet('reports'),
      exportCase: () => setSheet('export'),
      readIn: () => canReadIn && setReadIn({ document: null }),
      print: () => fireAndForget(printPage()),
      auditLog: () => openWindow('audit', 'log', 'Audit Log'),
      undo: () => void undoLast(),
      redo: () => void redoLast(),
      toggleAi,
      closeTab: () => {
        if (tabs.active === null) fireAndForget(closeWindow());
        else setTabs((state) => (state.active === null ? state : closeTab(state, state.active)));
      },
      closeWindow: () => fireAndForget(closeWindow()),
      signOut: () => void signOutFromCase(),
      toggleNavigator: () => setNavigatorOpen((open) => !open),
      toggleInspector: () => setInspectorOpen((open) => !open),
      nextTab: () => setTabs((state) => stepTab(state, 1)),
      previousTab: () => setTabs((state) => stepTab(state, -1)),
    });
  });

  const groups = useMemo(() => AreaRegistry.visibleGroups(can), [can]);
  const areas = useMemo(() => AreaRegistry.visibleAreas(can), [can]);
  const cases = matters.data ?? [];
  const evidenceRows = ((evidence.data?.items ?? []) as Array<{ id: string; code: string; title: string }>);

  const pickPalette = (row: PaletteRow) => {
    setPaletteOpen(false);
    if (row.kind === 'area') openArea(row.area.id);
    else if (row.kind === 'evidence') openItem('evidence', row.evidence.id, row.evidence.code);
    else fireAndForget(openCaseWindow({ id: row.matter.id, name: row.matter.name }));
  };
  const pickCase = (picked: PaletteCase) => {
    setSwitcherOpen(false);
    if (picked.id !== matterId) fireAndForget(openCaseWindow({ id: picked.id, name: picked.name }));
  };

  const AiPanel = caseSlot('aiPanel');
  const ReportsSheet = caseSlot('reports');
  const ExportSheet = caseSlot('exportCase');
  const ReadInSheet = caseSlot('readIn');
  const AddFilesSheet = caseSlot('addFiles');
  const UploadStatus = caseSlot('uploadStatus');
  const TimerStatus = caseSlot('timerStatus');
  const DriveButton = caseSlot('driveButton');
  const banner = readOnlyBanner(matter.standing);
  const aiFocusNow = aiFocus ?? focusOfTab(active);

  return (
    <>
      <CaseTitleBar
        name={matter.name}
        onSwitch={() => setSwitcherOpen(true)}
        onFind={() => setPaletteOpen(true)}
        askAi={can('assistant.panel') ? { open: aiOpen, toggle: toggleAi } : undefined}
      />
      {banner && <div className="case-banner">{banner}</div>}
      <div className="case-body">
        <Navigator
          groups={groups}
          badges={matter.badges}
          selected={group}
          panelOpen={navigatorOpen}
          onGroup={(picked) => {
            if (picked === group && navigatorOpen) setNavigatorOpen(false);
            else {
              setGroup(picked);
              setNavigatorOpen(true);
            }
          }}
          activeArea={active?.kind === 'area' ? active.area : null}
          activeKey={tabs.active}
          counts={countList}
          onArea={openArea}
          onCount={(count, title) => openItem('count', String(count.number), title)}
          user={me.data ? { name: (me.data as { name: string }).name, role: matter.role } : null}
          onSettings={() => fireAndForget(openSettings(null, matterId))}
          onSignOut={() => void signOutFromCase()}
        />
        <div className="case-main">
          <TabStrip
            tabs={tabs.tabs}
            active={tabs.active}
            onActivate={(key) => setTabs((state) => ({ ...state, active: key }))}
            onClose={(key) => setTabs((state) => closeTab(state, key))}
            onOpenWindow={(tab) => openWindow(tab.item, tab.id, tab.title)}
          />
          <div className="case-tabs">
            {tabs.tabs.map((tab) => (
              <section
                key={tab.key}
                id={panelId(tab.key)}
                role="tabpanel"
                className="case-tab"
                hidden={tab.key !== tabs.active}
                aria-label={tab.title}
              >
                <TabBody tab={tab} shown={tab.key === tabs.active} context={contextFor(tab.key)} />
              </section>
            ))}
          </div>
        </div>
        {aiOpen && AiPanel && (
          <AiPanel
            matterId={matterId}
            focus={aiFocusNow}
            pending={aiPending}
            onAsked={() => setAiPending(null)}
            onClose={() => setAiOpen(false)}
            context={contextFor(tabs.active ?? '')}
          />
        )}
      </div>
      <StatusBar
        connection={offline ? 'offline' : currentBackendKind() === 'sample' ? 'sample' : 'connected'}
        syncedAt={syncedAt}
        uploads={UploadStatus && <UploadStatus matterId={matterId} />}
        timer={TimerStatus && <TimerStatus matterId={matterId} context={contextFor(tabs.active ?? '')} />}
        drive={DriveButton && <DriveButton matterId={matterId} />}
        tabStatus={<TabStatus texts={statusTexts} active={tabs.active} />}
        role={matter.role}
      />
      {dragging && (
        <div className="drop-overlay" aria-live="polite">
          <Upload aria-hidden />
          Add to evidence
        </div>
      )}
      {paletteOpen && (
        <FindPalette
          matterId={matterId}
          areas={areas}
          evidence={evidenceRows}
          cases={cases}
          onPick={pickPalette}
          onClose={() => setPaletteOpen(false)}
        />
      )}
      {switcherOpen && (
        <SwitchCase
          matterId={matterId}
          cases={cases}
          onPick={pickCase}
          onAllCases={() => {
            setSwitcherOpen(false);
            fireAndForget(showCasesWindow());
          }}
          onClose={() => setSwitcherOpen(false)}
        />
      )}
      {quickLook && (
        <QuickLook
          target={quickLook}
          context={contextFor(tabs.active ?? '')}
          onOpen={(target) => {
            setQuickLook(null);
            openItem(target.kind, target.id, target.title);
          }}
          onOpenWindow={(target) => {
            setQuickLook(null);
            openWindow(target.kind, target.id, target.title);
          }}
          onClose={() => setQuickLook(null)}
        />
      )}
      {sheet === 'reports' && ReportsSheet && <ReportsSheet matterId={matterId} onClose={() => setSheet(null)} />}
      {sheet === 'export' && ExportSheet && <ExportSheet matterId={matterId} onClose={() => setSheet(null)} />}
      {readIn && ReadInSheet && <ReadInSheet matterId={matterId} document={readIn.document} onClose={() => setReadIn(null)} />}
      {droppedFiles && AddFilesSheet && (
        <AddFilesSheet matterId={matterId} paths={droppedFiles} onClose={() => setDroppedFiles(null)} />
      )}
    </>
  );
}
