import { WindowFrame } from './WindowFrame';

/** The cases window: sign-in, the version gate and the list of cases arrive with their issue. */
export function CasesWindow() {
  return (
    <WindowFrame view="cases">
      <main className="launch">
        <div className="brand">
          <img className="wordmark light" src="/brand/quorvane-wordmark.svg" alt="Quorvane" draggable={false} />
          <img className="wordmark dark" src="/brand/quorvane-wordmark-dark.svg" alt="" draggable={false} />
        </div>
        <div className="form">
          <h1>Cases</h1>
        </div>
      </main>
    </WindowFrame>
  );
}
