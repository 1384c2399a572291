// The "Read In a Pleading" sheet of a case window: choose a document, watch it read, pick what
// to add. Only the reading under way may change the sheet; one the user left is cut off.
import { useQuery } from '@tanstack/react-query';
import { X } from 'lucide-react';
import { useCallback, useEffect, useId, useMemo, useRef, useState } from 'react';

import { currentBackendKind } from '../../service/backendChoice';
import { errorText } from '../../service/errors';
import { localFilesAvailable } from '../../service/files';
import { queryClient } from '../../service/queryClient';
import { queries, queryKeys } from '../../service/queryKeys';
import { shell } from '../../service/shell';
import { useModalScope } from '../focus/modalScope';
import { showNotice } from '../notices';
import { applyIngestion, readPleading, uploadPleading } from './calls';
import { ChooseList } from './ChooseList';
import { ReadingEngine } from './engine';
import { addedNotice, initialTicks, picksFrom, proposalFromParts, selectedCount, type Ticks } from './proposal';
import { ReadingView, useEngine } from './ReadingView';
import { Review } from './Review';
import { SAMPLE_CAPTION, SAMPLE_READING, SAMPLE_TITLE } from './sampleReading';
import type { Caption, Proposal, ReadingResult, RecordedEvent } from './types';
import './readIn.css';

export const REVIEW_AFTER_MS = 700;
const SAVE_FAILED = 'The pleading couldn’t be saved.';

export interface ReadInSheetProps {
  matterId: string;
  /** An evidence item to read at once, without choosing. */
  document: { evidenceId: string; title: string } | null;
  onClose: () => void;
}

type Phase = 'choose' | 'reading' | 'review';

/** The sample reading as the sheet plays it: no saving stage, nothing proposed beyond its parts. */
function sampleEvent(recorded: RecordedEvent): RecordedEvent | null {
  if (recorded.event === 'stage') return null;
  if (recorded.event === 'done') return { ...recorded, data: { ingestionId: 'sample', referenced: [] } };
  return recorded;
}

const SAMPLE_SHOWN: Caption = { ...SAMPLE_CAPTION, title: SAMPLE_TITLE };

function fileName(path: string): string {
  return path.split(/[\\/]/).filter(Boolean).pop() ?? path;
}

export function ReadInSheet({ matterId, document, onClose }: ReadInSheetProps) {
  const titleId = useId();
  const engine = useMemo(() => new ReadingEngine(), []);
  const state = useEngine(engine);
  const matter = useQuery(queries.matter(matterId));
  const live = currentBackendKind() === 'live';
  const mayChooseFile = localFilesAvailable() && live && (matter.data?.capabilities.includes('evidence.upload') ?? false);

  const [phase, setPhase] = useState<Phase>(document ? 'reading' : 'choose');
  const [title, setTitle] = useState<string | null>(document?.title ?? null);
  const [ticks, setTicks] = useState<Ticks | null>(null);
  const [applying, setApplying] = useState(false);
  const applyingNow = useRef(false);
  // The reading under way; every callback of an earlier one compares and stops.
  const run = useRef(0);
  const alive = useRef(true);
  const closeRef = useRef(onClose);
  useEffect(() => {
    closeRef.current = onClose;
  });

  const start = useCallback(
    (source: { evidenceId: string; title: string } | { file: string }) => {
      const mine = ++run.current;
      const current = () => alive.current && run.current === mine;
      engine.reset();
      setTicks(null);
      setPhase('reading');
      setTitle('file' in source ? fileName(source.file) : source.title);
      if (currentBackendKind() !== 'live') {
        engine.play(SAMPLE_READING, sampleEvent);
        return;
      }
      void (async () => {
        let evidenceId: string;
        if ('file' in source) {
          engine.status('Saving the pleading');
          try {
            const saved = await uploadPleading(matterId, source.file, (sent, total) => {
              if (current()) engine.status(`Saving the pleading · ${total > 0 ? Math.floor((sent / total) * 100) : 0}%`);
            });
            evidenceId = saved.id;
            if (!current()) return;
            void queryClient.invalidateQueries({ queryKey: queryKeys.evidence(matterId) });
            if (saved.code) setTitle(saved.code);
          } catch (error) {
            if (current()) engine.fail(errorText(error, SAVE_FAILED));
            return;
          }
        } else {
          evidenceId = source.evidenceId;
        }
        engine.status('Reading the pleading');
        await readPleading(matterId, evidenceId, 'review', (event, data) => {
          if (current()) engine.push(event, data);
        });
        if (current()) engine.ended();
      })();
    },
    [engine, matterId],
  );

  // An initial document is read at once; a closed sheet leaves nothing running.
  useEffect(() => {
    alive.current = true;
    if (document) start(document);
    return () => {
      alive.current = false;
      run.current += 1;
      engine.dispose();
    };
    // The document is the one the sheet opened with.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);

  const result: ReadingResult | null = state.payload;
  const proposal: Proposal | null = useMemo(
    () => (result ? (result.proposal ?? proposalFromParts(engine.parts)) : null),
    [result, engine],
  );
  const paragraphs = state.view.paragraphs.length;
  const referenced = Array.isArray(result?.referenced) ? result.referenced.length : 0;

  useEffect(() => {
    if (phase !== 'reading' || !result || !state.drained || !proposal) return;
    const timer = setTimeout(() => {
      setTicks(initialTicks(proposal, paragraphs, referenced));
      setPhase('review');
    }, REVIEW_AFTER_MS);
    return () => clearTimeout(timer);
  }, [phase, result, state.drained, proposal, paragraphs, referenced]);

  const selected = ticks ? selectedCount(ticks, referenced) : 0;

  const apply = async () => {
    if (applyingNow.current || !ticks || !proposal || !result || selected === 0) return;
    applyingNow.current = true;
    setApplying(true);
    try {
      await applyIngestion(matterId, result.ingestionId, picksFrom(proposal, ticks));
      showNotice(addedNotice(selected, title));
      void queryClient.invalidateQueries();
      closeRef.current();
    } catch (error) {
      showNotice(errorText(error), { tone: 'error' });
    } finally {
      applyingNow.current = false;
      if (alive.current) setApplying(false);
    }
  };

  const chooseFile = async () => {
    const picked = await shell.dialog.open({ filters: [{ name: 'Pleading', extensions: ['pdf', 'docx', 'doc'] }] });
    const path = Array.isArray(picked) ? picked[0] : picked;
    if (path && alive.current) start({ file: path });
  };

  // Escape closes, except while the picks are being applied; it reaches nothing behind the sheet.
  const dialog = useRef<HTMLDivElement>(null);
  useModalScope(dialog, {
    onEscape: () => {
      if (!applyingNow.current) closeRef.current();
    },
  });
  useEffect(() => {
    if (phase === 'review') dialog.current?.querySelector<HTMLElement>('.ri-foot .btn.primary, .ri-review input')?.focus();
  }, [phase]);

  return (
    <div
      className="sheet-scrim"
      onMouseDown={(event) => {
        if (event.target === event.currentTarget && phase === 'choose') closeRef.current();
      }}
    >
      <div ref={dialog} className={`sheet ri-sheet ${phase}`} role="dialog" aria-modal="true" aria-labelledby={titleId} tabIndex={-1}>
        <div className="sheet-head">
          <h2 id={titleId}>{title ? `Read In a Pleading — ${title}` : 'Read In a Pleading'}</h2>
          <button type="button" className="icon-btn" aria-label="Close" disabled={applying} onClick={() => closeRef.current()}>
            <X size={16} aria-hidden />
          </button>
        </div>
        <div className="sheet-body ri-body">
          {phase === 'choose' && <ChooseList matterId={matterId} onPick={(row) => start({ evidenceId: row.id, title: row.code })} />}
          {phase === 'reading' && <ReadingView engine={engine} caption={live ? undefined : SAMPLE_SHOWN} />}
          {phase === 'review' && ticks && proposal && (
            <Review proposal={proposal} paragraphs={paragraphs} referenced={referenced} ticks={ticks} onTicks={setTicks} />
          )}
        </div>
        <div className="sheet-foot ri-foot">
          {phase === 'choose' && mayChooseFile && (
            <button type="button" className="btn ri-foot-lead" onClick={() => void chooseFile()}>
              Choose File…
            </button>
          )}
          {phase === 'reading' && !live && <span className="ri-tag ri-foot-lead">Sample</span>}
          {phase === 'review' && <span className="ri-foot-lead ri-muted">{selected} selected</span>}
          <button type="button" className="btn" disabled={applying} onClick={() => closeRef.current()}>
            Cancel
          </button>
          {phase === 'reading' && (
            <button type="button" className="btn primary" disabled>
              Review
            </button>
          )}
          {phase === 'review' && (
            <button type="button" className="btn primary" disabled={applying || selected === 0} onClick={() => void apply()}>
              {applying ? 'Adding…' : 'Add to Case'}
            </button>
          )}
        </div>
      </div>
    </div>
  );
}
