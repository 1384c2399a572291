import { installUpdate } from './updates';

export function WaitingScreen({ onCancel }: { onCancel(): void }) {
  return (
    <>
      <p>Finish signing in in your browser.</p>
      <div className="launch-actions">
        <button type="button" className="btn large" onClick={onCancel}>
          Cancel
        </button>
      </div>
    </>
  );
}

/** The service no longer takes this version; the only way on is the update. */
export function UpdateScreen() {
  return (
    <>
      <h1>Update required</h1>
      <div className="launch-actions">
        <button type="button" className="btn large primary" onClick={() => void installUpdate()}>
          Restart to Update
        </button>
      </div>
    </>
  );
}
