// The user's own details: the signature block Composer puts under a filing.
import { useQuery } from '@tanstack/react-query';
import { useState } from 'react';

import type { AccountSettings } from '../../service/contract';
import { openServicePage } from '../../service/windows';
import { TextInput } from '../../shared/fields';
import { saveSignature } from './actions';
import { settingsQueries } from './data';
import { PaneState, Row, Section } from './parts';
import { accountBefore, accountChanges, signatureLines } from './rules';
import { useOnce } from './useOnce';

export function AccountPane() {
  const account = useQuery(settingsQueries.account());
  if (account.isError) return <PaneState>Couldn’t load your account</PaneState>;
  if (!account.data) return null;
  // A fresh read after a save starts the inputs again from what the service holds.
  return <AccountForm key={`${account.data.barNumber ?? ''}\u0000${account.data.phone ?? ''}`} account={account.data} />;
}

function AccountForm({ account }: { account: AccountSettings }) {
  const [barNumber, setBarNumber] = useState(account.barNumber ?? '');
  const [phone, setPhone] = useState(account.phone ?? '');
  const save = useOnce();
  const changes = accountChanges(account, barNumber, phone);
  const changed = Object.keys(changes).length > 0;
  const firm = account.firm;
  const lines = signatureLines({ name: account.name, email: account.email, barNumber, phone, firm });

  const submit = () =>
    save.run(async () => {
      if (!changed) return;
      await saveSignature(accountBefore(account, changes), changes);
    });

  return (
    <form
      className="settings-pane"
      onSubmit={(event) => {
        event.preventDefault();
        void submit();
      }}
    >
      <Section title="You" actions={<button type="button" className="btn" onClick={() => void openServicePage('/admin').catch(() => undefined)}>Open on the Web</button>}>
        <Row label="Name">
          <span className="selectable">{account.name}</span>
        </Row>
        <Row label="Email">
          <span className="selectable">{account.email}</span>
        </Row>
      </Section>
      <Section title="Signature block">
        <Row label="Bar number">
          <div className="settings-input">
            <TextInput aria-label="Bar number" placeholder="e.g. 54210" value={barNumber} onChange={(event) => setBarNumber(event.target.value)} />
          </div>
        </Row>
        <Row label="Telephone">
          <div className="settings-input">
            <TextInput aria-label="Telephone" type="tel" value={phone} onChange={(event) => setPhone(event.target.value)} />
          </div>
        </Row>
        {firm && (
          <>
            <Row label="Firm" hint="Set by whoever manages the firm.">
              <span className="selectable">{firm.name}</span>
            </Row>
            <Row label="Firm address" hint="Set by whoever manages the firm.">
              <span className="selectable settings-lines">{firm.address ?? '—'}</span>
            </Row>
            <Row label="Firm telephone" hint="Set by whoever manages the firm.">
              <span className="selectable">{firm.phone ?? '—'}</span>
            </Row>
          </>
        )}
        <Row label="Preview" hint="What Composer puts under your signature on a filing.">
          <div className="signature-preview selectable" aria-label="Preview">
            {lines.map((line, index) => (
              <div key={index}>{line}</div>
            ))}
          </div>
        </Row>
      </Section>
      <div className="settings-actions">
        <button type="submit" className="btn primary" disabled={!changed || save.busy}>
          Save
        </button>
      </div>
    </form>
  );
}
