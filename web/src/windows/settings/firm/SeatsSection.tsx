import { useQuery } from '@tanstack/react-query';

import { openServicePage } from '../../../service/windows';
import { settingsQueries } from '../data';
import { Row, Section } from '../parts';
import { priceText } from '../rules';
import { seatLine } from './firmRules';

export function SeatsSection({ matterId }: { matterId: string }) {
  const seats = useQuery(settingsQueries.firmSeats(matterId));
  return (
    <Section
      title="Seats and billing"
      actions={
        <button type="button" className="btn" onClick={() => void openServicePage('/billing').catch(() => undefined)}>
          Manage billing…
        </button>
      }
    >
      {seats.data && (
        <>
          <Row label="Attorney seats" hint="Lead attorneys and attorneys. A firm always has at least one.">
            {seatLine(seats.data.attorneys, 'ATTORNEY', seats.data.attorneyCents)}
          </Row>
          <Row label="Paralegal seats">{seatLine(seats.data.paralegals, 'PARALEGAL', seats.data.paralegalCents)}</Row>
          <Row label="Free" hint="Administrators, staff, clients, experts and witnesses.">
            No charge
          </Row>
          <Row label="Monthly total" hint="Payment, cards and receipts are on the web.">
            <span className="settings-inline">
              {priceText(seats.data.monthlyCents)}
              {seats.data.invoiced && <span className="pill slate">Invoiced</span>}
            </span>
          </Row>
        </>
      )}
    </Section>
  );
}
