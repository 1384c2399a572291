// The document window: in a tab, in an item window, or (the paper alone, read-only) in a quick
// look. The storage layer opens the document and keeps it saved and locked; this draws it.
import { useQuery } from '@tanstack/react-query';
import type { Editor } from '@tiptap/core';
import { useEditor } from '@tiptap/react';
import { History, ListTree, PanelRight } from 'lucide-react';
import { memo, useCallback, useEffect, useMemo, useRef, useState, type KeyboardEvent as ReactKeyboardEvent } from 'react';

import type { AreaContext, ItemViewMode } from '../../shared/viewContext/context';
import { currentBackend } from '../../service/backend';
import { queries } from '../../service/queryKeys';
import { OpenInWindowButton } from '../../shared/itemView';
import { Pill } from '../../shared/Pill';
import { sameFields, steadyValue } from '../../shared/steady';
import { citationSequence, wordCount, type ComposerDoc } from '../content';
import { NodeKind } from '../content/document';
import { composerKeys, statusLabel, statusTone, useComposerDocument, type ComposerDocumentView } from '../documents';
import { TEXT_KEYS, contentErrorText, editorAttributes, routeMenuUndo } from '../editor';
import { addUndoTaker } from '../../shared/undo';
import { FindBar, Toolbar, composerViewExtensions, type ComposerContextValue } from '../editor/ui';
import { authorityCard } from '../../shared/authority/card';
import '../panels/all';
import type { PanelKey } from '../panels/host';
import { composerPanels } from '../panels/registry';
import { citeForms, type ResolvedForm } from '../rules/authority';
import type { EvidenceNow } from '../rules/caseData';
import { caretToStart } from './caret';
import { ExportMenu } from './ExportMenu';
import { exportWordLazily } from '../export/load';
import { windowKey } from './keys';
import { REGION_KEYS, regionKey, regionsOf, stepRegion } from './regions';
import { Outline } from './Outline';
import { Paper, type PageState } from './Paper';
import { PanelStrip } from './PanelStrip';
import { citationAttrs, presentRecord, type PickerRow } from './picker';
import { PickerSheet, type PickerKind } from './PickerSheet';
import { SaveBanner } from './SaveBanner';
import { StatusBar, wordsText } from './StatusBar';
import { VersionsSheet } from './VersionsSheet';
import './window.css';

export interface DocumentWindowProps {
  context: AreaContext;
  documentId: string;
  mode: ItemViewMode;
}

// The toolbar follows the editor by itself; from here it needs drawing only when its props move.
const WindowToolbar = memo(Toolbar);

export function DocumentWindow({ context, documentId, mode }: DocumentWindowProps) {
  // The save state is drawn by the status bar and the banner alone (they follow it themselves).
  const view = useComposerDocument(context, documentId, mode);
  if (view.phase === 'failed') return <div className="view-state">{view.failure?.title ?? 'Can’t open this document'}</div>;
  if (view.phase !== 'open' || !view.document) return <div className="view-state">Opening…</div>;
  return <OpenDocument key={view.documentKey} view={view} context={context} mode={mode} />;
}

function isDocumentShape(value: unknown): boolean {
  if (value === null || typeof value !== 'object' || Array.isArray(value)) return false;
  const record = value as Record<string, unknown>;
  return record.type === 'doc' && (record.content === undefined || Array.isArray(record.content));
}

function vaultQuery(matterId: string) {
  return {
    queryKey: composerKeys.vault(matterId),
    queryFn: async (): Promise<PickerRow[]> => (await currentBackend().evidence(matterId)).items,
  };
}

interface OpenDocumentProps {
  view: ComposerDocumentView;
  context: AreaContext;
  mode: ItemViewMode;
}

function OpenDocument({ view, context, mode }: OpenDocumentProps) {
  const document = view.document!;
  const quickLook = mode === 'compact';
  const matter = useQuery(queries.matter(context.matterId)).data;
  const contentError = useRef<string | null>(isDocumentShape(document.content) ? null : contentErrorText('it is not a document'));
  const meta = view.meta ?? document.meta;
  // The text is named after its document; where it is worked in, it tells its keys.
  const editorProps = useMemo(
    () => ({ attributes: editorAttributes(meta.title, quickLook ? undefined : `${TEXT_KEYS} ${REGION_KEYS}`) }),
    [meta.title, quickLook],
  );
  // One editor for the document's life here: a reload brings a new window (its key changes).
  // A pressed comment highlight opens the Review panel, which focuses the thread.
  const commentPressed = useRef<() => void>(() => {});
  const [extensions] = useState(() => composerViewExtensions({ onCommentPress: () => commentPressed.current() }));
  // The editor starts read-only and the session makes it editable once the lock is in. The
  // options given here say what it is now: options that differ from the editor's own are set on
  // it again at each drawing of the window, which lays its whole text out again.
  const editor = useEditor({
    extensions,
    content: contentError.current === null ? (document.content as object) : null,
    editable: view.editable,
    enableContentCheck: true,
    onContentError: ({ error }) => {
      const cause = error.cause instanceof Error ? error.cause.message : error.message;
      contentError.current = contentErrorText(cause.replace(/^\[tiptap error\]:\s*/, ''));
    },
    editorProps,
    onCreate: ({ editor: created }) => caretToStart(created),
  }, []);

  // Typing is tracked, under the signed-in user's name, while the document tracks changes and
  // may be edited here. The editor knows the user either way: an AI draft is put in under their
  // name whether or not the document tracks typing.
  const me = useQuery(queries.me()).data;
  const tracking = view.trackChanges && view.editable && me !== undefined;
  useEffect(() => {
    editor.commands.setTracking(tracking, me ? { id: me.id, name: me.name } : null);
  }, [editor, tracking, me?.id, me?.name]); // eslint-disable-line react-hooks/exhaustive-deps

  // The menu's undo and redo go to the editor's own history while it holds the focus.
  useEffect(() => addUndoTaker((direction) => routeMenuUndo(editor, direction)), [editor]);

  // The session is handed the editor once. Its detach (flush, then unlock) waits a turn, so a
  // view that is taken down and put straight back up (as React's strict mode does) keeps it.
  const attachment = useRef<{ editor: Editor; detach: () => void; pending: ReturnType<typeof setTimeout> | null } | null>(null);
  useEffect(() => {
    const held = attachment.current;
    if (held && held.editor === editor) {
      if (held.pending !== null) clearTimeout(held.pending);
      held.pending = null;
    } else {
      held?.detach();
      attachment.current = { editor, detach: view.attach(editor, contentError.current), pending: null };
    }
    return () => {
      const current = attachment.current;
      if (!current) return;
      current.pending = setTimeout(() => {
        if (attachment.current === current) attachment.current = null;
        current.detach();
      });
    };
  }, [editor]); // eslint-disable-line react-hooks/exhaustive-deps

  const [zoom, setZoom] = useState(1);
  const [pages, setPages] = useState<PageState>({ pages: 1, current: 1 });
  const [outlineShown, setOutlineShown] = useState(true);
  const [panelsShown, setPanelsShown] = useState(true);
  const panels = useMemo(() => composerPanels(context.can), [context.can]);
  const [openPanel, setOpenPanel] = useState<PanelKey | null>(panels[0]?.key ?? null);
  commentPressed.current = () => {
    if (!panels.some((panel) => panel.key === 'review')) return;
    setPanelsShown(true);
    setOpenPanel('review');
  };
  const [finding, setFinding] = useState(false);
  const [versionsOpen, setVersionsOpen] = useState(false);
  const [picker, setPicker] = useState<PickerKind | null>(null);
  const [insertedNow, setInsertedNow] = useState<Record<string, EvidenceNow>>({});
  const root = useRef<HTMLDivElement>(null);

  const derived: ComposerDoc = view.derived ?? (document.content as ComposerDoc);
  const words = useMemo(() => wordCount(derived), [derived]);
  const evidenceNow = useMemo(() => ({ ...view.evidenceNow, ...insertedNow }), [view.evidenceNow, insertedNow]);
  const exhibitLabels = useMemo(
    () => Object.fromEntries(view.exhibits.map((exhibit) => [exhibit.evidenceId, exhibit.label])),
    [view.exhibits],
  );
  // The paper's citations are drawn again only when a form changes, not with every new copy.
  const [steadyForms] = useState(() => steadyValue<Readonly<Record<string, ResolvedForm>>>(sameFields));
  const forms = useMemo(() => steadyForms(Object.fromEntries(citeForms(citationSequence(derived)))), [derived, steadyForms]);
  // The paper's views follow this context: it moves with what they show, not with each new
  // copy of the document's record.
  const { caseData, format } = document;
  const paperContext = useMemo<ComposerContextValue>(
    () => ({
      caseData,
      title: meta.title,
      format,
      editable: view.editable,
      exhibits: exhibitLabels,
      evidenceNow,
      openEvidence: (evidenceId) =>
        context.quickLook('evidence', evidenceId, evidenceNow[evidenceId]?.code ?? evidenceId.toUpperCase()),
      citeForms: forms,
      openAuthority: (cite) => {
        const id = cite.attrs?.authorityId;
        if (typeof id === 'string' && id !== '') context.openItem('authority', id, 'Authority');
      },
      // The card reads the authority's record, the service's or the sample's.
      loadAuthorityCard: (key) => authorityCard(context.matterId, key),
    }),
    [caseData, format, meta.title, view.editable, exhibitLabels, evidenceNow, forms, context],
  );

  const { setStatus } = context;
  useEffect(() => {
    if (mode !== 'tab') return;
    setStatus(wordsText(words));
  }, [mode, words, setStatus]);
  useEffect(() => (mode === 'tab' ? () => setStatus(null) : undefined), [mode, setStatus]);

  const sheetOpen = versionsOpen || picker !== null;
  const keyState = useRef({ sheetOpen, quickLook });
  keyState.current = { sheetOpen, quickLook };
  const saveFromKeyboard = view.saveFromKeyboard;
  useEffect(() => {
    if (quickLook) return;
    const onKey = (event: KeyboardEvent) => {
      const key = windowKey(event);
      if (key === null || keyState.current.sheetOpen || window.document.querySelector('.sheet-scrim')) return;
      const element = root.current;
      if (!element || element.offsetParent === null) return;
      event.preventDefault();
      if (key === 'save') void saveFromKeyboard();
      else setFinding(true);
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, [quickLook, saveFromKeyboard]);

  const vault = useQuery({ ...vaultQuery(context.matterId), enabled: picker !== null });
  const insert = useCallback(
    async (row: PickerRow, page: string, pin: string) => {
      if (picker === 'exhibit' && !view.exhibits.some((exhibit) => exhibit.evidenceId === row.id)) {
        const made = await view.makeExhibit(row.id, row.code);
        if (made === false) return false;
      }
      setInsertedNow((now) => ({ ...now, [row.id]: presentRecord(row) }));
      editor.chain().focus().insertContent({ type: NodeKind.evidenceCite, attrs: citationAttrs(row, page, pin) }).run();
      return true;
    },
    [picker, view, editor],
  );

  // The toolbar's, outline's and paper's props stay the same objects while what they show does,
  // so typing (the derived copy) and the save state do not redraw them for nothing.
  const latest = useRef(view);
  latest.current = view;
  const canEdit = view.editable;
  const insertCitation = useCallback(() => canEdit && setPicker('citation'), [canEdit]);
  const insertExhibit = useCallback(() => canEdit && setPicker('exhibit'), [canEdit]);
  const openFind = useCallback(() => setFinding(true), []);
  const hasReview = panels.some((panel) => panel.key === 'review');
  const comment = useMemo(
    () =>
      hasReview
        ? () => {
            setPanelsShown(true);
            setOpenPanel('review');
          }
        : undefined,
    [hasReview],
  );
  const trackChanges = view.trackChanges;
  const trackingToggle = useMemo(
    () => (canEdit ? { enabled: trackChanges, onToggle: () => void latest.current.setTrackChanges(!trackChanges) } : null),
    [canEdit, trackChanges],
  );
  const openEvidence = useCallback(
    (evidenceId: string, label: string) => context.quickLook('evidence', evidenceId, label),
    [context],
  );

  if (quickLook) {
    return (
      <div ref={root} className="cw-window is-quicklook" data-document={meta.id}>
        <Paper editor={editor} format={document.format} context={paperContext} zoom={1} quickLook />
      </div>
    );
  }

  const host = view.host(editor);
  const showPanels = panelsShown && panels.length > 0 && host !== null;
  const moveByRegion = (event: ReactKeyboardEvent<HTMLDivElement>) => {
    const step = regionKey(event);
    if (step === null) return;
    const target = stepRegion(regionsOf(event.currentTarget), window.document.activeElement, step);
    if (target === null) return;
    event.preventDefault();
    target.focus();
  };
  return (
    <div ref={root} className="cw-window" data-document={meta.id} onKeyDown={moveByRegion}>
      <header className="cw-head">
        <h2 className="cw-title selectable" title={meta.title}>
          {meta.title}
          {matter ? <span className="cw-case">{` — ${matter.name}`}</span> : null}
        </h2>
        <Pill tone={statusTone(meta.status)}>{statusLabel(meta.status)}</Pill>
        {view.trackChanges ? <Pill tone="violet">Tracking changes</Pill> : null}
        {view.readOnlyPill ? <Pill tone="slate">Read only</Pill> : null}
        <span className="cw-spacer" />
        <button type="button" className="btn" onClick={() => setVersionsOpen(true)}>
          <History aria-hidden />
          Versions
        </button>
        <ExportMenu
          items={view.exportItems}
          onExport={(key) =>
            void view.runExport(key, () =>
              exportWordLazily({
                matterId: context.matterId,
                documentId: meta.id,
                doc: editor.getJSON() as ComposerDoc,
                format: document.format,
                caseData: document.caseData,
                title: meta.title,
                exhibits: view.exhibits,
                evidenceNow,
              }),
            )
          }
        />
        <button type="button" className={outlineShown ? 'btn on' : 'btn'} aria-pressed={outlineShown} onClick={() => setOutlineShown((on) => !on)}>
          <ListTree aria-hidden />
          Outline
        </button>
        {panels.length > 0 ? (
          <button type="button" className={panelsShown ? 'btn on' : 'btn'} aria-pressed={panelsShown} onClick={() => setPanelsShown((on) => !on)}>
            <PanelRight aria-hidden />
            Panels
          </button>
        ) : null}
        <OpenInWindowButton
          mode={mode}
          onOpen={() => {
            void view.flushBeforeNewWindow().finally(() => context.openWindow('document', meta.id, meta.title));
          }}
        />
      </header>
      <SaveBanner source={view.saveStatus} />
      <WindowToolbar
        editor={editor}
        format={document.format}
        onInsertCitation={insertCitation}
        onInsertExhibit={insertExhibit}
        onFind={openFind}
        onComment={comment}
        tracking={trackingToggle}
      />
      {finding ? <FindBar editor={editor} onClose={() => setFinding(false)} /> : null}
      <div className="cw-body">
        {outlineShown ? (
          <Outline
            editor={editor}
            doc={derived}
            exhibits={view.exhibits}
            evidenceNow={evidenceNow}
            onOpenEvidence={openEvidence}
          />
        ) : null}
        <Paper editor={editor} format={document.format} context={paperContext} zoom={zoom} onPages={setPages} />
        {showPanels && host ? <PanelStrip panels={panels} open={openPanel} onOpen={setOpenPanel} host={host} /> : null}
      </div>
      <StatusBar
        page={pages.current}
        pages={pages.pages}
        words={words}
        lockText={view.lockText}
        lockedByOther={view.lockAmber}
        saveStatus={view.saveStatus}
        format={document.format}
        zoom={zoom}
        onZoom={setZoom}
      />
      {versionsOpen ? (
        <VersionsSheet
          versions={view.versions}
          canEdit={canEdit}
          onSave={(name) => view.saveVersion(name)}
          onRestore={(version) => void view.restore(version.id)}
          onClose={() => setVersionsOpen(false)}
        />
      ) : null}
      {picker ? <PickerSheet kind={picker} rows={vault.data} onInsert={insert} onClose={() => setPicker(null)} /> : null}
    </div>
  );
}
