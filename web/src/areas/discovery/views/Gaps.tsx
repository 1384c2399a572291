// The Gaps area: what the case still lacks, with its inspector and forms (gaps have no item view).
import { useQuery } from '@tanstack/react-query';
import { FileSearch } from 'lucide-react';
import { useEffect, useMemo, useState, type ReactNode } from 'react';

import type { GapKind, Severity, WorkStatus } from '../../../service/contract';
import type { AreaContext, AreaListProps } from '../../../shared/viewContext/context';
import { copyText } from '../../../shared/clipboard';
import { ConfirmSheet, Field, FieldGrid, FormSheet, Select, TextArea, TextInput } from '../../../shared/formSheet';
import { countOf, formatDate, NONE } from '../../../shared/format/format';
import { filterRows, ListGrid, ListToolbar, type MenuEntry } from '../../../shared/grid';
import { Inspector, inspectorRow } from '../../../shared/inspector';
import { isRead, ReadFailed, readOf } from '../../../shared/readFailed';
import { setGapStatus } from '../../../shared/gapStatus';
import { rowKey } from '../../../shared/rowKey';
import { useSelected } from '../../../shared/useSelected';
import { addGap, editGap, removeGap, type GapFields } from '../actions';
import { GAP_COLUMNS } from '../columns';
import {
  countPicksQuery,
  digitsOf,
  GAP_KINDS,
  GAP_STATUS_ORDER,
  GAP_STATUSES,
  gapsQuery,
  isLive,
  isOpen,
  SEVERITIES,
  SEVERITY_ORDER,
  type GapView,
} from '../data';
import { canDo, Choice, isFiltered, LabelPill, LinkText, Muted, Pill, Text } from './parts';

const DEFAULT_SORT = { key: 'severity', direction: 'asc' } as const;

function gapFields(row: GapView) {
  return [
    row.title,
    row.description,
    GAP_KINDS[row.kind],
    row.count?.label,
    row.element?.label,
    row.fact?.label,
    row.person?.label,
    ...row.evidence,
  ];
}

export function GapsList({ context }: AreaListProps) {
  const { matterId, setStatus } = context;
  const gaps = useQuery(gapsQuery(matterId));
  const read = readOf(gaps);
  const [filter, setFilter] = useState('');
  const [selected, setSelected] = useSelected<GapView>();
  const [editing, setEditing] = useState<GapView | 'new' | null>(null);
  const [removing, setRemoving] = useState<GapView | null>(null);
  const rows = useMemo(() => filterRows(gaps.data?.items ?? [], filter, gapFields), [gaps.data, filter]);
  const total = gaps.data?.total;
  const editable = canDo(context, 'gap.edit');

  useEffect(() => () => setStatus(null), [setStatus]);
  const status = useMemo(
    () => (text: string | null) => setStatus(text === null || /selected$/.test(text) ? text : countOf(total ?? 0, 'gap')),
    [setStatus, total],
  );

  const menu = (chosen: GapView[]): MenuEntry[] => {
    const entries: MenuEntry[] = [];
    const one = chosen.length === 1 ? chosen[0]! : null;
    if (editable) {
      const active = chosen.filter(isOpen);
      const open = chosen.filter((gap) => gap.status === 'OPEN');
      const closed = chosen.filter((gap) => !isOpen(gap));
      if (active.length > 0) {
        entries.push({
          label: active.length === 1 ? 'Mark Resolved' : `Mark ${active.length} Resolved`,
          run: () => void setGapStatus(matterId, active, 'RESOLVED'),
        });
      }
      if (open.length > 0) entries.push({ label: 'Mark In Progress', run: () => void setGapStatus(matterId, open, 'IN_PROGRESS') });
      if (active.length > 0) entries.push({ label: 'Close Without Fixing', run: () => void setGapStatus(matterId, active, 'WONT_FIX') });
      if (closed.length > 0) {
        entries.push({ label: closed.length === 1 ? 'Reopen' : `Reopen ${closed.length}`, run: () => void setGapStatus(matterId, closed, 'OPEN') });
      }
      entries.push(
        { label: 'Edit Gap…', disabled: !one, run: () => one && setEditing(one) },
        { label: 'Remove Gap…', danger: true, disabled: !one, run: () => one && setRemoving(one) },
        'separator',
      );
    }
    if (one) {
      entries.push(
        {
          label: 'Ask AI About This',
          run: () =>
            context.askAi(
              `How could we close this gap: ${one.title}?`,
              one.fact ? { factId: one.fact.id, label: one.fact.label } : one.count ? { countId: one.count.id, label: one.count.label } : null,
            ),
        },
        'separator',
      );
    }
    entries.push({
      label: chosen.length === 1 ? 'Copy Gap' : `Copy ${chosen.length} Gaps`,
      run: () => void copyText(chosen.map((gap) => gap.title).join('\n')),
    });
    return entries;
  };

  const inspected = inspectorRow(context.inspector, selected);
  return (
    <div className="list-split">
      <div className="list-view">
        <ListToolbar
          title="Gaps"
          total={isRead(read) ? total : undefined}
          inspector={{ shown: context.inspector, toggle: context.toggleInspector }}
          filter={{ value: filter, onChange: setFilter }}
        >
          {editable && (
            <button type="button" className="btn" onClick={() => setEditing('new')}>
              Add gap
            </button>
          )}
        </ListToolbar>
        {read.failed ? (
          <ReadFailed error={read.error} onRetry={read.retry} />
        ) : (
          <ListGrid
            label="Gaps"
            rows={rows}
            rowId={rowKey}
            columns={GAP_COLUMNS}
            defaultSort={DEFAULT_SORT}
            loading={read.loading}
            filtered={isFiltered(filter)}
            empty="No gaps"
            menuItems={menu}
            onSelectionChange={setSelected}
            setStatus={status}
            noun={['gap', 'gaps']}
            minWidth={860}
          />
        )}
      </div>
      {inspected && <GapInspector context={context} gap={inspected} onEdit={() => setEditing(inspected)} />}
      {editing && <GapForm context={context} gap={editing === 'new' ? null : editing} onClose={() => setEditing(null)} />}
      {removing && (
        <ConfirmSheet
          title={`Remove “${removing.title}”?`}
          confirmLabel="Remove"
          onCancel={() => setRemoving(null)}
          onConfirm={() => {
            const gap = removing;
            setRemoving(null);
            void removeGap(matterId, gap);
          }}
        >
          <p className="dv-muted">{`${GAP_STATUSES[removing.status].label} · ${GAP_KINDS[removing.kind]}`}</p>
        </ConfirmSheet>
      )}
    </div>
  );
}

function Linked({ context, gap }: { context: AreaContext; gap: GapView }) {
  const links: Array<{ kind: string; content: ReactNode }> = [];
  if (gap.count) {
    const count = gap.count;
    links.push({ kind: 'Count', content: <LinkText onOpen={() => context.openItem('count', count.id, count.label)}>{count.label}</LinkText> });
  }
  if (gap.element) {
    const element = gap.element;
    const number = element.countNumber;
    links.push({
      kind: 'Element',
      content: (
        <LinkText onOpen={number === null ? null : () => context.openItem('count', String(number), `Count ${number}`)}>{element.label}</LinkText>
      ),
    });
  }
  if (gap.fact) {
    const fact = gap.fact;
    links.push({ kind: 'Fact', content: <LinkText onOpen={() => context.openItem('fact', fact.id, fact.label)}>{fact.label}</LinkText> });
  }
  if (gap.person) {
    const person = gap.person;
    links.push({ kind: 'Witness', content: <LinkText onOpen={() => context.openItem('witness', person.id, person.label)}>{person.label}</LinkText> });
  }
  if (gap.paragraph) {
    const paragraph = gap.paragraph;
    const title = paragraph.label.split(' ¶')[0]!;
    links.push({
      kind: 'Pleading',
      content: <LinkText onOpen={() => context.openItem('pleading', paragraph.pleadingId, title)}>{paragraph.label}</LinkText>,
    });
  }
  if (gap.evidence.length > 0) {
    links.push({
      kind: 'Evidence',
      content: (
        <span className="dv-row">
          {gap.evidence.map((code) => (
            <LinkText key={code} onOpen={() => context.openItem('evidence', code.toLowerCase(), code)}>
              {code}
            </LinkText>
          ))}
        </span>
      ),
    });
  }
  if (links.length === 0) return <Muted>Not linked</Muted>;
  return (
    <ul className="dv-links">
      {links.map((link) => (
        <li key={link.kind}>
          <span className="kind">{link.kind}</span>
          {link.content}
        </li>
      ))}
    </ul>
  );
}

const STATUS_OPTIONS = GAP_STATUS_ORDER.map((value) => ({ value, label: GAP_STATUSES[value].label }));

function GapInspector({ context, gap, onEdit }: { context: AreaContext; gap: GapView; onEdit: () => void }) {
  const editable = canDo(context, 'gap.edit');
  const links = [gap.count, gap.element, gap.fact, gap.person, gap.paragraph].filter(Boolean).length + gap.evidence.length;
  return (
    <Inspector
      icon={FileSearch}
      title={gap.title}
      subtitle={GAP_KINDS[gap.kind]}
      fields={[
        { label: 'Severity', value: <LabelPill value={SEVERITIES[gap.severity]} /> },
        ...(editable ? [] : [{ label: 'Status', value: <LabelPill value={GAP_STATUSES[gap.status]} /> }]),
        { label: 'Source', value: gap.aiGenerated ? <Pill tone="violet">AI suggestion</Pill> : 'Counsel' },
        { label: 'Assignee', value: gap.assignee ?? NONE },
        { label: 'Opened', value: formatDate(gap.createdAt) },
      ]}
      sections={[
        ...(editable
          ? [
              {
                title: 'Status',
                content: (
                  <div className="dv-row">
                    <Choice<WorkStatus>
                      label="Status"
                      options={STATUS_OPTIONS}
                      value={gap.status}
                      onChoose={(status) => void setGapStatus(context.matterId, [gap], status)}
                    />
                    <button type="button" className="btn" onClick={onEdit}>
                      Edit
                    </button>
                  </div>
                ),
              },
            ]
          : []),
        { title: 'Description', content: <Text>{gap.description}</Text> },
        { title: 'Next step', content: gap.suggestedAction ? <Text>{gap.suggestedAction}</Text> : <Muted>{NONE}</Muted> },
        { title: 'Linked to', count: links, content: <Linked context={context} gap={gap} /> },
      ]}
    />
  );
}

const KIND_OPTIONS = (Object.keys(GAP_KINDS) as GapKind[]).map((value) => ({ value, label: GAP_KINDS[value] }));
const SEVERITY_OPTIONS = [...SEVERITY_ORDER].reverse().map((value) => ({ value, label: SEVERITIES[value].label }));

function GapForm({ context, gap, onClose }: { context: AreaContext; gap: GapView | null; onClose: () => void }) {
  const { matterId } = context;
  const counts = useQuery(countPicksQuery(matterId));
  const [draft, setDraft] = useState<GapFields>(() => ({
    title: gap?.title ?? '',
    kind: gap?.kind ?? 'MISSING_EVIDENCE',
    severity: gap?.severity ?? 'MEDIUM',
    description: gap?.description ?? '',
    suggestedAction: gap?.suggestedAction ?? '',
    count: gap?.countNumber === null || gap?.countNumber === undefined ? '' : String(gap.countNumber),
    factNumber: gap?.fact ? String(digitsOf(gap.fact.label) ?? '') : '',
    evidence: gap?.evidence.join(', ') ?? '',
  }));
  const set = <K extends keyof GapFields>(field: K, value: GapFields[K]) => setDraft((was) => ({ ...was, [field]: value }));
  const countOptions = [{ value: '', label: 'None' }, ...(counts.data?.items ?? []).map((count) => ({ value: count.id, label: count.label }))];
  if (draft.count && !countOptions.some((option) => option.value === draft.count)) {
    countOptions.push({ value: draft.count, label: gap?.count?.label ?? `Count ${draft.count}` });
  }
  return (
    <FormSheet
      title={gap ? 'Edit gap' : 'Add gap'}
      submitLabel={gap ? 'Save' : 'Add'}
      width={600}
      canSubmit={draft.title.trim() !== '' && draft.description.trim() !== ''}
      onClose={onClose}
      onSubmit={() => (gap ? editGap(matterId, gap, draft) : addGap(matterId, draft))}
    >
      <FieldGrid>
        <Field label="Title" hint="What is missing." wide>
          <TextInput value={draft.title} onChange={(event) => set('title', event.target.value)} autoFocus />
        </Field>
        <Field label="Kind">
          <Select value={draft.kind} options={KIND_OPTIONS} onChange={(event) => set('kind', event.target.value as GapKind)} />
        </Field>
        <Field label="Severity">
          <Select value={draft.severity} options={SEVERITY_OPTIONS} onChange={(event) => set('severity', event.target.value as Severity)} />
        </Field>
        <Field label="Description" hint="What is absent and what it bears on." wide>
          <TextArea rows={3} value={draft.description} onChange={(event) => set('description', event.target.value)} />
        </Field>
        <Field label="Next step" wide>
          <TextInput value={draft.suggestedAction} onChange={(event) => set('suggestedAction', event.target.value)} />
        </Field>
        <Field label="Count">
          <Select value={draft.count} options={countOptions} onChange={(event) => set('count', event.target.value)} />
        </Field>
        <Field label="Fact number">
          <TextInput
            inputMode="numeric"
            placeholder="46"
            value={draft.factNumber}
            onChange={(event) => set('factNumber', event.target.value)}
          />
        </Field>
        {!isLive() && (
          <Field label="Evidence" wide>
            <TextInput mono value={draft.evidence} onChange={(event) => set('evidence', event.target.value)} />
          </Field>
        )}
      </FieldGrid>
    </FormSheet>
  );
}
