import { WindowFrame } from './WindowFrame';

export interface SettingsWindowProps {
  pane: string | null;
  matterId: string | null;
}

/** Settings; the panes arrive with their issue. */
export function SettingsWindow({ pane, matterId }: SettingsWindowProps) {
  return (
    <WindowFrame view="prefs">
      <main className="placeholder">
        <h1>Settings</h1>
        {pane !== null && <p className="selectable">{pane}</p>}
        {matterId !== null && <p className="selectable">{matterId}</p>}
      </main>
    </WindowFrame>
  );
}
