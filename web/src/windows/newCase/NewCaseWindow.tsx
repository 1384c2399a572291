// The new-case window: the firms the user may open a case in, then the wizard for the chosen one.
import { useQuery } from '@tanstack/react-query';
import { useEffect, useId, useState } from 'react';

import { useMenuCommand } from '../../service/menu';
import { closeWindow, setWindowTitle } from '../../service/windows';
import { WindowFrame } from '../WindowFrame';
import { firmsQuery } from './data';
import { startOf } from './rules';
import { Wizard } from './Wizard';
import './newCase.css';

const close = () => void closeWindow().catch(() => undefined);

function Closed({ heading, hint }: { heading: string; hint?: string }) {
  return (
    <main className="nc-closed">
      <h1>{heading}</h1>
      {hint && <p className="nc-hint">{hint}</p>}
      <button type="button" className="btn" autoFocus onClick={close}>
        Close
      </button>
    </main>
  );
}

function Start() {
  const firms = useQuery({ ...firmsQuery(), retry: false });
  const start = startOf(firms.data, firms.isError);
  const [firmId, setFirmId] = useState<string | null>(null);
  const selectId = useId();

  switch (start.kind) {
    case 'loading':
      return (
        <main className="nc-closed" aria-busy="true">
          <div className="spinner" role="status" aria-label="Loading" />
        </main>
      );
    case 'unreachable':
      return <Closed heading="Can’t reach Quorvane" />;
    case 'refused':
      return (
        <Closed
          heading="You can’t open cases"
          hint="Opening a case needs an owner, administrator or lead attorney of a firm. Ask your firm's administrator."
        />
      );
    case 'ready': {
      const firm = start.firms.find((entry) => entry.id === firmId) ?? start.firms[0]!;
      const firmSelect = (enabled: boolean) =>
        start.select ? (
          <label className="nc-firm" htmlFor={selectId}>
            <span className="form-label">Firm</span>
            <select id={selectId} className="input" value={firm.id} disabled={!enabled} onChange={(event) => setFirmId(event.target.value)}>
              {start.firms.map((entry) => (
                <option key={entry.id} value={entry.id}>
                  {entry.name}
                </option>
              ))}
            </select>
          </label>
        ) : null;
      // Another firm starts the wizard afresh: its modules and practice areas differ.
      return <Wizard key={firm.id} firm={firm} firmSelect={firmSelect} />;
    }
  }
}

export function NewCaseWindow() {
  useEffect(() => {
    void setWindowTitle('New Case').catch(() => undefined);
  }, []);
  useMenuCommand((id) => {
    if (id === 'file.close_tab' || id === 'file.close_window') close();
  });
  return (
    <WindowFrame view="newcase">
      <Start />
    </WindowFrame>
  );
}
