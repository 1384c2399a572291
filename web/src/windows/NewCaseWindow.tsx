import { WindowFrame } from './WindowFrame';

/** The new-case wizard; its steps arrive with their issue. */
export function NewCaseWindow() {
  return (
    <WindowFrame view="newcase">
      <main className="placeholder">
        <h1>New Case</h1>
      </main>
    </WindowFrame>
  );
}
