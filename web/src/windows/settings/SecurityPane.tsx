// Two-step sign-in and the password: shown here, changed on the service's web site.
import { useQuery } from '@tanstack/react-query';

import { queries } from '../../service/queryKeys';
import { openServicePage } from '../../service/windows';
import { PaneState, Row, Section } from './parts';

const HINT = 'Opens Security on the web.';

function SecurityButton({ label }: { label: string }) {
  return (
    <button type="button" className="btn" onClick={() => void openServicePage('/security').catch(() => undefined)}>
      {label}
    </button>
  );
}

export function SecurityPane() {
  const me = useQuery(queries.me());
  if (me.isError) return <PaneState>Couldn’t load your sign-in</PaneState>;
  if (!me.data) return null;
  const on = me.data.mfaEnabled;
  return (
    <div className="settings-pane">
      <Section title="Two-step sign-in">
        <Row label="Status">
          <span className={on ? 'pill green' : 'pill amber'}>{on ? 'On' : 'Off'}</span>
        </Row>
        {on ? (
          <>
            <Row label="Manage" hint={HINT}>
              <SecurityButton label="Manage Two-Step Sign-In" />
            </Row>
            <Row label="Recovery codes" hint={HINT}>
              <SecurityButton label="Make New Recovery Codes" />
            </Row>
          </>
        ) : (
          <Row label="Set up" hint={HINT}>
            <SecurityButton label="Set Up Two-Step Sign-In" />
          </Row>
        )}
      </Section>
      <Section title="Password">
        <Row label="Password" hint={HINT}>
          <SecurityButton label="Change Password" />
        </Row>
      </Section>
    </div>
  );
}
