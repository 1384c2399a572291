import { useQuery } from '@tanstack/react-query';
import { useState } from 'react';

import type { EthicalScreen } from '../../../service/contract';
import { queries } from '../../../service/queryKeys';
import { formatDate, formatDateTime } from '../../../shared/format/format';
import { FieldHint } from '../../../shared/fields';
import { ConfirmSheet, Field, FormSheet, Select, TextArea } from '../../../shared/formSheet';
import { liftWall, setWall } from '../actions';
import { settingsQueries, type ScreenBody } from '../data';
import { ADMIN_PILL, Row, Section } from '../parts';
import { useOnce } from '../useOnce';
import { LEVELS, firmRoleLabel, levelLabel } from './firmRules';
import { RowTable, type RowColumn } from './RowTable';

export function wallFrom(wall: EthicalScreen): string {
  if (wall.documentCode || wall.documentTitle) return [wall.documentCode, wall.documentTitle].filter(Boolean).join(' ');
  if (wall.confidentiality) return levelLabel(wall.confidentiality);
  return '—';
}

const COLUMNS: ReadonlyArray<RowColumn<EthicalScreen>> = [
  { title: 'Screened', cell: (wall) => wall.userName },
  {
    title: 'From',
    cell: (wall) =>
      wall.documentCode || wall.documentTitle ? (
        [wall.documentCode, wall.documentTitle].filter(Boolean).join(' ')
      ) : wall.confidentiality ? (
        <span className="pill violet">{levelLabel(wall.confidentiality)}</span>
      ) : (
        '—'
      ),
  },
  { title: 'Reason', cell: (wall) => <span className="firm-reason">{wall.reason}</span>, tooltip: (wall) => wall.reason },
  {
    title: 'Set',
    cell: (wall) => formatDate(wall.setOn),
    tooltip: (wall) => `${wall.setBy ?? '—'}, ${formatDateTime(wall.setOn)}`,
  },
];

export function WallsSection({ matterId, caseName, canManage }: { matterId: string; caseName: string; canManage: boolean }) {
  const walls = useQuery(settingsQueries.firmScreens(matterId));
  const [selected, setSelected] = useState<string | null>(null);
  const [sheet, setSheet] = useState<{ kind: 'screen' } | { kind: 'lift'; wall: EthicalScreen } | null>(null);
  const rows = walls.data ?? [];
  const chosen = rows.find((wall) => wall.id === selected) ?? null;

  return (
    <Section
      title={caseName ? `Ethical walls · ${caseName}` : 'Ethical walls'}
      pill={canManage ? undefined : ADMIN_PILL}
      actions={
        canManage && (
          <>
            {chosen && (
              <button type="button" className="btn danger" onClick={() => setSheet({ kind: 'lift', wall: chosen })}>
                Lift…
              </button>
            )}
            <button type="button" className="btn" onClick={() => setSheet({ kind: 'screen' })}>
              Screen someone…
            </button>
          </>
        )
      }
    >
      <RowTable
        label="Ethical walls"
        columns={COLUMNS}
        rows={rows}
        selected={selected}
        onSelect={setSelected}
        empty={walls.data ? 'No walls' : undefined}
        menu={(wall) => (canManage ? [{ label: 'Lift Screen…', danger: true, run: () => setSheet({ kind: 'lift', wall }) }] : [])}
      />
      {sheet?.kind === 'screen' && <ScreenSheet matterId={matterId} onClose={() => setSheet(null)} />}
      {sheet?.kind === 'lift' && (
        <LiftSheet matterId={matterId} wall={sheet.wall} onClose={() => setSheet(null)} onConfirmed={() => setSelected(null)} />
      )}
    </Section>
  );
}

function ScreenSheet({ matterId, onClose }: { matterId: string; onClose: () => void }) {
  const people = useQuery(settingsQueries.firmPeople(matterId));
  const evidence = useQuery(queries.evidence(matterId));
  const [userId, setUserId] = useState('');
  const [mode, setMode] = useState<'document' | 'level'>('document');
  const [evidenceId, setEvidenceId] = useState('');
  const [level, setLevel] = useState('');
  const [reason, setReason] = useState('');
  const target = mode === 'document' ? evidenceId : level;
  const ready = userId !== '' && reason.trim() !== '' && target !== '';

  const submit = () => {
    const body: ScreenBody =
      mode === 'document'
        ? { userId, evidenceId, reason }
        : { userId, confidentiality: level as NonNullable<ScreenBody['confidentiality']>, reason };
    return setWall(matterId, body);
  };

  return (
    <FormSheet title="Screen someone" submitLabel="Set the screen" canSubmit={ready} onClose={onClose} onSubmit={submit}>
      <Field label="Who is screened">
        <Select
          value={userId}
          onChange={(event) => setUserId(event.target.value)}
          options={[
            { value: '', label: 'Choose a person…' },
            ...(people.data ?? []).map((person) => ({ value: person.id, label: `${person.name} · ${firmRoleLabel(person.role)}` })),
          ]}
        />
      </Field>
      <div className="form-field">
        <span className="form-label">
          Screen from
          <FieldHint hint="A screened document is left out of the vault, search, reports, exports and AI for that person." />
        </span>
        <div className="choice-row" role="radiogroup" aria-label="Screen from">
          <label>
            <input type="radio" name="screen-from" checked={mode === 'document'} onChange={() => setMode('document')} />
            One document
          </label>
          <label>
            <input type="radio" name="screen-from" checked={mode === 'level'} onChange={() => setMode('level')} />
            A confidentiality level
          </label>
        </div>
      </div>
      {mode === 'document' ? (
        <Field label="Document">
          <Select
            value={evidenceId}
            onChange={(event) => setEvidenceId(event.target.value)}
            options={[
              { value: '', label: 'Choose a document…' },
              ...(evidence.data?.items ?? []).map((item) => ({ value: item.id, label: `${item.code} · ${item.title}` })),
            ]}
          />
        </Field>
      ) : (
        <Field label="Level">
          <Select
            value={level}
            onChange={(event) => setLevel(event.target.value)}
            options={[{ value: '', label: 'Choose a level…' }, ...LEVELS.map((value) => ({ value, label: levelLabel(value) }))]}
          />
        </Field>
      )}
      <Field label="Reason" hint="Hidden from the screened person.">
        <TextArea rows={3} value={reason} onChange={(event) => setReason(event.target.value)} />
      </Field>
    </FormSheet>
  );
}

function LiftSheet({ matterId, wall, onClose, onConfirmed }: { matterId: string; wall: EthicalScreen; onClose: () => void; onConfirmed: () => void }) {
  const action = useOnce();
  const confirm = () =>
    action.run(async () => {
      onConfirmed();
      if (await liftWall(matterId, wall.id)) onClose();
    });
  return (
    <ConfirmSheet
      title={`Lift the wall on ${wall.userName}?`}
      confirmLabel="Lift"
      busy={action.busy}
      onCancel={onClose}
      onConfirm={() => void confirm()}
    >
      <Row label="From">{wallFrom(wall)}</Row>
    </ConfirmSheet>
  );
}
