import { useQuery } from '@tanstack/react-query';
import { useEffect, useMemo, useRef, useState, type ReactNode } from 'react';

import { signInAvailable } from '../../service/auth';
import { currentBackendKind } from '../../service/backendChoice';
import type { FirmChoice, MatterSummary } from '../../service/contract';
import { isMac } from '../../service/menu';
import { queries } from '../../service/queryKeys';
import { openCaseWindow, openNewCaseWindow } from '../../service/windows';
import { ReadFailed, readOf } from '../../shared/readFailed';
import { CaseGrid, caseRowId, CASES_GRID_ID } from './CaseGrid';
import { filterCases, firmNames, fromSeveralFirms, orderCases, stepSelection } from './caseList';
import { firmsQuery } from './casesQueries';
import { DRAG_REGION } from './LaunchLayout';

function openCase(matter: MatterSummary): void {
  openCaseWindow(matter).catch(() => {});
}

function newCase(): void {
  openNewCaseWindow().catch(() => {});
}

interface HeaderProps {
  /** The firms of the listed cases, each once. */
  firms: readonly string[];
  filter: string;
  onFilter(text: string): void;
  canOpenCases: boolean;
  selected: MatterSummary | null;
  /** Whether the grid of cases is shown, with the selected case among its rows. */
  gridShown: boolean;
  onSignOut(): void;
}

function CasesHeader({ firms, filter, onFilter, canOpenCases, selected, gridShown, onSignOut }: HeaderProps) {
  const sample = currentBackendKind() === 'sample';
  return (
    <header className={isMac() ? 'head mac' : 'head'} {...DRAG_REGION}>
      <h2>Cases</h2>
      <span className="head-firms">{sample ? 'Sample' : firms.join(', ')}</span>
      <span className="head-gap" />
      {/* The arrows move the list's selection from the filter too, so the field names the grid it
          drives and the case they reached, as a field with a list beside it does. */}
      <input
        className="input head-filter"
        placeholder="Filter"
        aria-label="Filter"
        role="combobox"
        aria-autocomplete="list"
        aria-haspopup="grid"
        aria-expanded={gridShown}
        aria-controls={gridShown ? CASES_GRID_ID : undefined}
        aria-activedescendant={gridShown && selected ? caseRowId(selected.id) : undefined}
        spellCheck={false}
        autoComplete="off"
        autoFocus
        value={filter}
        onChange={(event) => onFilter(event.target.value)}
      />
      {canOpenCases && (
        <button type="button" className="btn" onClick={newCase}>
          New Case
        </button>
      )}
      <button type="button" className="btn primary" disabled={!selected} onClick={() => selected && openCase(selected)}>
        Open
      </button>
      {signInAvailable() && (
        <button type="button" className="btn" onClick={onSignOut}>
          {sample ? 'Sign in' : 'Sign out'}
        </button>
      )}
    </header>
  );
}

function Empty({ text, children }: { text: string; children?: ReactNode }) {
  return (
    <div className="cases-body">
      <div className="cases-empty">
        <p>{text}</p>
        {children}
      </div>
    </div>
  );
}

/**
 * Arrow keys move the selection and Enter opens it from anywhere in the list view, the filter
 * field included; Enter on a button is the button's own.
 */
function useListKeys(listed: readonly MatterSummary[], selectedId: string | null, select: (id: string | null) => void) {
  const latest = useRef({ listed, selectedId, select });
  latest.current = { listed, selectedId, select };
  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      const { listed: rows, selectedId: id, select: choose } = latest.current;
      if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
        event.preventDefault();
        choose(stepSelection(rows, id, event.key === 'ArrowDown' ? 1 : -1));
      } else if (event.key === 'Enter' && !(event.target instanceof HTMLButtonElement)) {
        const matter = rows.find((row) => row.id === id);
        if (matter) {
          event.preventDefault();
          openCase(matter);
        }
      }
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, []);
}

export function CaseList({ onSignOut }: { onSignOut(): void }) {
  const matters = useQuery(queries.matters());
  const firms = useQuery(firmsQuery());
  const [filter, setFilter] = useState('');
  const [chosenId, setChosenId] = useState<string | null>(null);

  const all = useMemo(() => matters.data ?? [], [matters.data]);
  // Ordered once per answer: a keystroke in the filter then only filters.
  const ordered = useMemo(() => orderCases(all), [all]);
  const listed = useMemo(() => filterCases(ordered, filter), [ordered, filter]);
  // Until the user chooses, the first listed case is the selected one.
  const selectedId = chosenId ?? listed[0]?.id ?? null;
  const selected = listed.find((matter) => matter.id === selectedId) ?? null;
  const canOpenCases = ((firms.data ?? []) as FirmChoice[]).some((firm) => firm.canOpenCases);
  useListKeys(listed, selectedId, setChosenId);
  // Each a walk over every case: once per answer too, not at every key.
  const firmsOfAll = useMemo(() => firmNames(all), [all]);
  const lastColumn = useMemo(() => (fromSeveralFirms(all) ? 'firm' : 'court'), [all]);
  let body: ReactNode;
  const read = readOf(matters);
  const gridShown = !read.failed && !read.loading && listed.length > 0;
  if (read.failed) {
    body = (
      <div className="cases-body">
        <ReadFailed title="Can’t load your cases" error={read.error} onRetry={read.retry} />
      </div>
    );
  } else if (read.loading) body = <div className="cases-body" />;
  else if (all.length === 0)
    body = (
      <Empty text="No cases yet">
        {canOpenCases && (
          <button type="button" className="btn large primary" onClick={newCase}>
            Open Your First Case
          </button>
        )}
      </Empty>
    );
  else if (listed.length === 0) body = <Empty text="No matches" />;
  else
    body = (
      <CaseGrid listed={listed} selectedId={selectedId} lastColumn={lastColumn} onSelect={setChosenId} onOpen={openCase} />
    );

  return (
    <main className="cases">
      <CasesHeader
        firms={firmsOfAll}
        filter={filter}
        onFilter={setFilter}
        canOpenCases={canOpenCases}
        selected={selected}
        gridShown={gridShown}
        onSignOut={onSignOut}
      />
      {body}
    </main>
  );
}
