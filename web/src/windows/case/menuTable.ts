// The menu ids the case window answers, and what each does.

export interface CaseMenuActions {
  openArea(areaId: string): void;
  find(): void;
  reports(): void;
  exportCase(): void;
  readIn(): void;
  print(): void;
  auditLog(): void;
  undo(): void;
  redo(): void;
  toggleAi(): void;
  closeTab(): void;
  closeWindow(): void;
  signOut(): void;
  toggleNavigator(): void;
  toggleInspector(): void;
  nextTab(): void;
  previousTab(): void;
}

const AREA_IDS: Readonly<Record<string, string>> = {
  'case.overview': 'overview',
  'case.counts': 'counts',
  'case.facts': 'facts',
  'case.evidence': 'evidence',
  'case.witnesses': 'witnesses',
  'case.timeline': 'timeline',
};

/** Runs the case window's action for `id`; false for an id it leaves to others. */
export function runCaseMenu(id: string, actions: CaseMenuActions): boolean {
  const area = AREA_IDS[id];
  if (area) {
    actions.openArea(area);
    return true;
  }
  const table: Readonly<Record<string, () => void>> = {
    'edit.find': actions.find,
    'file.reports': actions.reports,
    'file.export_case': actions.exportCase,
    'file.read_in': actions.readIn,
    'file.print': actions.print,
    'window.audit': actions.auditLog,
    'edit.undo': actions.undo,
    'edit.redo': actions.redo,
    'view.ask_ai': actions.toggleAi,
    'file.close_tab': actions.closeTab,
    'file.close_window': actions.closeWindow,
    'file.sign_out': actions.signOut,
    'view.navigator': actions.toggleNavigator,
    'view.inspector': actions.toggleInspector,
    'window.next_tab': actions.nextTab,
    'window.prev_tab': actions.previousTab,
  };
  const action = table[id];
  if (!action) return false;
  action();
  return true;
}
