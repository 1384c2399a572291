import { WindowFrame } from './WindowFrame';

export interface CaseWindowProps {
  matterId: string;
}

/** One case with its areas of work; the shell, navigator and areas arrive with their issue. */
export function CaseWindow({ matterId }: CaseWindowProps) {
  return (
    <WindowFrame view="case">
      <main className="placeholder">
        <h1>Case</h1>
        <p className="selectable">{matterId}</p>
      </main>
    </WindowFrame>
  );
}
