import { useQuery } from '@tanstack/react-query';
import { useState } from 'react';

import { currentBackendKind } from '../../../service/backendChoice';
import type { FirmPerson, MatterRole } from '../../../service/contract';
import { queries } from '../../../service/queryKeys';
import { formatDateTime } from '../../../shared/format/format';
import { ConfirmSheet, Field, FormSheet, Select, TextInput } from '../../../shared/formSheet';
import type { MenuEntry } from '../../../shared/grid';
import { changeRoleLive, changeRoleSample, deactivate, invite } from '../actions';
import { settingsQueries } from '../data';
import { ADMIN_PILL, Row, Section } from '../parts';
import { emailOk } from '../rules';
import { useOnce } from '../useOnce';
import { STAFF_ROLES, byName, firmRoleLabel, isStaffRole, seatLabel, seatOfRole, seatText } from './firmRules';
import { RowTable, type RowColumn } from './RowTable';

const ROLE_OPTIONS = STAFF_ROLES.map((role) => ({ value: role, label: firmRoleLabel(role) }));
// The invite sheet lists Attorney first.
const INVITE_ROLE_OPTIONS = [...ROLE_OPTIONS.filter((option) => option.value === 'ATTORNEY'), ...ROLE_OPTIONS.filter((option) => option.value !== 'ATTORNEY')];

const SEAT_HINT =
  'Attorneys and lead attorneys take an attorney seat, paralegals a paralegal seat; administrators are free. A seat added mid-month is charged for the rest of the month.';
const LIVE_INVITE_HINT = 'They join this case and the firm. If the invitation email doesn’t go, resend it from the web’s Admin page. ';
const LIVE_ROLE_HINT = 'Changes their role on this case only. Their other cases keep theirs. Can’t be undone here.';
const OWN_ROLE_HINT = 'Your own role. The server refuses a change that would leave nobody able to manage people.';

const COLUMNS: ReadonlyArray<RowColumn<FirmPerson>> = [
  {
    title: 'Name',
    cell: (person) => (
      <span className="settings-inline">
        {person.name}
        {person.status === 'INVITED' && <span className="pill amber">Invited</span>}
      </span>
    ),
  },
  { title: 'Email', cell: (person) => person.email, tooltip: (person) => person.email },
  { title: 'Firm role', cell: (person) => firmRoleLabel(person.role) },
  {
    title: 'Seat',
    cell: (person) => (person.seat ? <span className="pill brand">{seatLabel(person.seat)}</span> : 'Free'),
  },
  { title: 'Last active', cell: (person) => formatDateTime(person.lastActiveAt) },
];

export function PeopleSection({ matterId, canManage }: { matterId: string; canManage: boolean }) {
  const people = useQuery(settingsQueries.firmPeople(matterId));
  const me = useQuery(queries.me());
  const live = currentBackendKind() === 'live';
  const [selected, setSelected] = useState<string | null>(null);
  const [sheet, setSheet] = useState<{ kind: 'invite' } | { kind: 'role' | 'remove'; person: FirmPerson } | null>(null);
  const rows = [...(people.data ?? [])].sort(byName);
  const chosen = rows.find((person) => person.id === selected) ?? null;
  const changeLabel = live ? 'Change role on this case…' : 'Change role…';

  const openRole = (person: FirmPerson) => {
    if (canManage && isStaffRole(person.role)) setSheet({ kind: 'role', person });
  };

  const menu = (person: FirmPerson): MenuEntry[] => {
    if (!canManage) return [];
    const entries: MenuEntry[] = [];
    if (isStaffRole(person.role)) {
      entries.push({ label: live ? 'Change Role on This Case…' : 'Change Role…', run: () => setSheet({ kind: 'role', person }) });
    }
    if (person.id !== me.data?.id) {
      if (entries.length > 0) entries.push('separator');
      entries.push({
        label: live ? 'Deactivate Account…' : 'Remove from Firm…',
        danger: true,
        run: () => setSheet({ kind: 'remove', person }),
      });
    }
    return entries;
  };

  return (
    <Section
      title="People and roles"
      pill={canManage ? undefined : ADMIN_PILL}
      actions={
        canManage && (
          <>
            {chosen && isStaffRole(chosen.role) && (
              <button type="button" className="btn" onClick={() => openRole(chosen)}>
                {changeLabel}
              </button>
            )}
            <button type="button" className="btn" onClick={() => setSheet({ kind: 'invite' })}>
              Invite person…
            </button>
          </>
        )
      }
    >
      <RowTable label="People" columns={COLUMNS} rows={rows} selected={selected} onSelect={setSelected} onOpen={openRole} menu={menu} />
      {sheet?.kind === 'invite' && <InviteSheet matterId={matterId} live={live} onClose={() => setSheet(null)} />}
      {sheet?.kind === 'role' && (
        <RoleSheet matterId={matterId} live={live} person={sheet.person} isMe={sheet.person.id === me.data?.id} onClose={() => setSheet(null)} />
      )}
      {sheet?.kind === 'remove' && (
        <RemoveSheet
          matterId={matterId}
          live={live}
          person={sheet.person}
          onClose={() => setSheet(null)}
          onConfirmed={() => setSelected(null)}
        />
      )}
    </Section>
  );
}

function InviteSheet({ matterId, live, onClose }: { matterId: string; live: boolean; onClose: () => void }) {
  const [name, setName] = useState('');
  const [email, setEmail] = useState('');
  const [role, setRole] = useState<MatterRole>('ATTORNEY');
  const ready = name.trim() !== '' && emailOk(email);
  return (
    <FormSheet
      title="Invite a person"
      submitLabel="Send invitation"
      canSubmit={ready}
      onClose={onClose}
      onSubmit={() => invite(matterId, { name, email, role })}
    >
      <Field label="Name">
        <TextInput value={name} onChange={(event) => setName(event.target.value)} />
      </Field>
      <Field label="Email">
        <TextInput type="email" value={email} onChange={(event) => setEmail(event.target.value)} />
      </Field>
      <Field label={live ? 'Role on this case' : 'Firm role'} hint={live ? LIVE_INVITE_HINT + SEAT_HINT : SEAT_HINT}>
        <Select options={INVITE_ROLE_OPTIONS} value={role} onChange={(event) => setRole(event.target.value as MatterRole)} />
      </Field>
      <Row label="Seat">{seatText(seatOfRole(role))}</Row>
    </FormSheet>
  );
}

function RoleSheet({ matterId, live, person, isMe, onClose }: { matterId: string; live: boolean; person: FirmPerson; isMe: boolean; onClose: () => void }) {
  const staff = isStaffRole(person.role);
  const first: MatterRole = staff ? (person.role as MatterRole) : 'ATTORNEY';
  const [role, setRole] = useState<MatterRole>(first);
  // The person's own role first, then the others in their usual order.
  const options = [...ROLE_OPTIONS.filter((option) => option.value === first), ...ROLE_OPTIONS.filter((option) => option.value !== first)];
  const hint = live ? [LIVE_ROLE_HINT, isMe ? OWN_ROLE_HINT : ''].filter(Boolean).join(' ') : isMe ? OWN_ROLE_HINT : undefined;
  const submit = async () => {
    if (!staff) return true;
    if (live) return changeRoleLive(matterId, person, role);
    if (role === person.role) return true;
    return changeRoleSample(matterId, person, role);
  };
  return (
    <FormSheet title={live ? `${person.name}: role on this case` : `Role for ${person.name}`} width={440} onClose={onClose} onSubmit={submit}>
      <Field label="Role" hint={hint}>
        <Select options={options} value={role} onChange={(event) => setRole(event.target.value as MatterRole)} />
      </Field>
      {!live && <Row label="Seat">{seatText(seatOfRole(role))}</Row>}
    </FormSheet>
  );
}

function RemoveSheet({
  matterId,
  live,
  person,
  onClose,
  onConfirmed,
}: {
  matterId: string;
  live: boolean;
  person: FirmPerson;
  onClose: () => void;
  onConfirmed: () => void;
}) {
  const action = useOnce();
  const confirm = () =>
    action.run(async () => {
      onConfirmed();
      if (await deactivate(matterId, person, live)) onClose();
    });
  return (
    <ConfirmSheet
      title={live ? `Deactivate ${person.name}?` : `Remove ${person.name} from the firm?`}
      confirmLabel={live ? 'Deactivate' : 'Remove'}
      busy={action.busy}
      onCancel={onClose}
      onConfirm={() => void confirm()}
    >
      <Row label="Seat">{seatText(person.seat)}</Row>
      {live && (
        <Row label="Devices" hint="Can’t be undone here. Turning the account back on is on the web’s Admin page.">
          Signed out everywhere
        </Row>
      )}
    </ConfirmSheet>
  );
}
