// A page holding the composer's editor with a sample document, for the browser tests. The query
// sets it up: "readonly" opens it read-only, "track" turns tracking on for the sample user,
// "theme" picks light or dark and "caption=stacked" the stacked caption.
import { useEditor } from '@tiptap/react';
import { StrictMode, useEffect, useMemo, useState } from 'react';
import { createRoot } from 'react-dom/client';
import '../../../src/app/app.css';
import { EDITOR_ATTRIBUTES } from '../../../src/composer/editor/extensions';
import { FindBar, PaperContent, Ruler, Toolbar, composerViewExtensions, sampleAuthorityCard, type ComposerContextValue } from '../../../src/composer/editor/ui';
import { FALLBACK_FORMAT } from '../../../src/composer/formats/courtFormat';
import './composer-editor.css';
import { EVIDENCE_NOW, SAMPLE_CASE, sampleDocument } from './composerSample';

const query = new URLSearchParams(location.search);
const editable = !query.has('readonly');
const USER = { id: 'u-dana', name: 'Dana Whitlock' };
const format = { ...FALLBACK_FORMAT, caption: query.get('caption') === 'stacked' ? ('stacked' as const) : FALLBACK_FORMAT.caption };

declare global {
  interface Window {
    composerEditor?: import('@tiptap/core').Editor;
    composerOpened?: string[];
  }
}
window.composerOpened = [];
const theme = query.get('theme');
if (theme === 'light' || theme === 'dark') document.documentElement.dataset.theme = theme;

function Page() {
  const [finding, setFinding] = useState(false);
  const [tracking, setTracking] = useState(query.has('track'));
  const editor = useEditor({
    extensions: composerViewExtensions(),
    content: sampleDocument(),
    editable,
    enableContentCheck: true,
    editorProps: { attributes: { ...EDITOR_ATTRIBUTES } },
    onCreate: ({ editor: created }) => {
      if (query.has('track')) created.commands.setTracking(true, USER);
    },
  });
  useEffect(() => {
    window.composerEditor = editor;
  }, [editor]);
  const context = useMemo<ComposerContextValue>(() => ({
    caseData: SAMPLE_CASE,
    title: "PLAINTIFF'S MOTION FOR SUMMARY JUDGMENT",
    format,
    editable,
    exhibits: {},
    evidenceNow: EVIDENCE_NOW,
    openEvidence: (id) => window.composerOpened!.push(`evidence:${id}`),
    citeForms: {},
    openAuthority: (cite) => window.composerOpened!.push(`authority:${String(cite.attrs?.authorityId)}`),
    loadAuthorityCard: sampleAuthorityCard,
  }), []);
  const insertCite = () => editor.chain().focus().insertContent({ type: 'evidenceCite', attrs: { evidenceId: 'ev-present' } }).run();
  return (
    <div
      data-view="composer-editor"
      className="composer-test-page"
      onKeyDown={(event) => {
        if ((event.ctrlKey || event.metaKey) && !event.shiftKey && event.key.toLowerCase() === 'f') {
          event.preventDefault();
          setFinding(true);
        }
      }}
    >
      <Toolbar
        editor={editor}
        format={format}
        onInsertCitation={insertCite}
        onInsertExhibit={insertCite}
        onFind={() => setFinding(true)}
        tracking={editable ? {
          enabled: tracking,
          onToggle: () => {
            editor.commands.setTracking(!tracking, USER);
            setTracking(!tracking);
          },
        } : null}
      />
      {finding ? <FindBar editor={editor} onClose={() => setFinding(false)} /> : null}
      <div className="composer-test-paper">
        <Ruler format={format} />
        <div className="composer-test-sheet" style={{ width: `${format.page.widthIn}in`, padding: `0 ${format.margins.rightIn}in 0 ${format.margins.leftIn}in` }}>
          <PaperContent editor={editor} context={context} />
        </div>
      </div>
    </div>
  );
}

createRoot(document.getElementById('root')!).render(<StrictMode><Page /></StrictMode>);
