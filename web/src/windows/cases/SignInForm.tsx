import { useState } from 'react';

import { DEFAULT_SERVER, signInAvailable, storeServer, storedServer } from '../../service/auth';

export interface SignInFormProps {
  error: string | null;
  onSignIn(server: string): void;
  /** The way in for someone without an account: the built-in sample cases. */
  onOpenSample(): void;
}

export function SignInForm({ error, onSignIn, onOpenSample }: SignInFormProps) {
  const desktop = signInAvailable();
  const [server, setServer] = useState(storedServer);
  const [revealed, setRevealed] = useState(false);
  // Inside the program the field appears only for someone who already uses another service.
  const showServer = storedServer() !== DEFAULT_SERVER || (!desktop && revealed);
  return (
    <>
      <h1>Sign in to Quorvane</h1>
      {showServer && (
        <label className="form-field server-field">
          <span className="form-label">Server</span>
          <input
            className="input"
            value={server}
            spellCheck={false}
            autoComplete="off"
            onChange={(event) => setServer(event.target.value)}
            onBlur={() => storeServer(server)}
          />
        </label>
      )}
      <div className="launch-actions">
        <button type="button" className="btn large primary" disabled={!desktop} onClick={() => onSignIn(server)}>
          Sign in with your browser
        </button>
        {!desktop && !showServer && (
          <button type="button" className="btn large" onClick={() => setRevealed(true)}>
            Server…
          </button>
        )}
        <button type="button" className="btn large" onClick={onOpenSample}>
          Open the sample case
        </button>
      </div>
      {error !== null && (
        <p className="err" role="alert">
          {error}
        </p>
      )}
    </>
  );
}
