// The matrix tab: one row per paragraph of the complaint, with the answer's response to it, which
// the menu and the inspector record.
import { useCallback, useMemo } from 'react';

import type { ResponseKind } from '../../../service/contract';
import type { AreaContext } from '../../../shared/viewContext/context';
import { filterRows, ListGrid, type MenuEntry } from '../../../shared/grid';
import { Inspector, inspectorRow } from '../../../shared/inspector';
import { rowKey } from '../../../shared/rowKey';
import { useSelected } from '../../../shared/useSelected';
import { recordResponse, type RespondingParagraph } from '../actions';
import { MATRIX_COLUMNS } from '../columns';
import { RESPONSE_KINDS, type MatrixRowView, type MatrixView, type Ref } from '../data';
import { statusOf } from './listStatus';
import { canDo, Choice, isFiltered, LabelPill, LinkText, Muted, Pill, Text } from './parts';
import { KIND_OPTIONS, matchesNumber } from './pleadingParts';

const BY_NUMBER = { key: 'number', direction: 'asc' } as const;
const RECORDABLE: readonly ResponseKind[] = ['ADMITTED', 'DENIED', 'PARTIAL', 'LACKS_KNOWLEDGE'];

function respondingRows(rows: readonly MatrixRowView[]): RespondingParagraph[] {
  return rows.map((row) => ({ id: row.id, number: row.number, kind: row.response, note: row.note, confirmed: row.confirmed }));
}

function RefLinks({ context, kind, refs }: { context: AreaContext; kind: 'count' | 'fact' | 'witness'; refs: readonly Ref[] }) {
  if (refs.length === 0) return <>None</>;
  return (
    <span className="dv-row">
      {refs.map((ref) => (
        <LinkText key={ref.id} onOpen={() => context.openItem(kind, ref.id, ref.label)}>
          {ref.label}
        </LinkText>
      ))}
    </span>
  );
}

export function MatrixGrid({ context, matrix, loading, filter, kind }: { context: AreaContext; matrix: MatrixView | undefined; loading: boolean; filter: string; kind: ResponseKind | '' }) {
  const [selected, setSelected] = useSelected<MatrixRowView>();
  const rows = matrix?.rows ?? [];
  const shown = useMemo(() => {
    const byKind = kind ? rows.filter((row) => row.response === kind) : rows;
    if (filter.trim().startsWith('¶')) return byKind.filter((row) => matchesNumber(filter, row.number));
    return filterRows(byKind, filter, (row) => [row.number, row.text, row.heading, ...row.facts.map((f) => f.label), ...row.counts.map((c) => c.label)]);
  }, [rows, filter, kind]);
  const status = useCallback(statusOf(context.setStatus, rows.length, 'allegation'), [context.setStatus, rows.length]);
  const answer = matrix?.answer ?? null;
  const complaint = matrix?.complaint ?? null;
  const editable = canDo(context, 'count.edit') && answer !== null && complaint !== null;

  const menu = (chosen: MatrixRowView[]): MenuEntry[] => {
    if (!editable || chosen.length === 0) return [];
    return RECORDABLE.map((value) => ({
      label: `Record ${RESPONSE_KINDS[value].label}${chosen.length > 1 ? ` for ${chosen.length}` : ''}`,
      run: () => void recordResponse(context.matterId, complaint.id, answer.id, respondingRows(chosen), value),
    }));
  };
  const inspected = inspectorRow(context.inspector, selected);
  return (
    <div className="list-split">
      <div className="dv-column">
        <ListGrid
          label="Matrix"
          rows={shown}
          rowId={rowKey}
          columns={MATRIX_COLUMNS}
          defaultSort={BY_NUMBER}
          loading={loading}
          filtered={isFiltered(filter) || kind !== ''}
          empty="No allegations"
          onOpen={() => complaint && context.openItem('pleading', complaint.id, complaint.label)}
          menuItems={menu}
          onSelectionChange={setSelected}
          setStatus={status}
          noun={['allegation', 'allegations']}
          minWidth={900}
        />
      </div>
      {inspected && (
        <Inspector
          title={`Complaint ¶ ${inspected.number}`}
          subtitle={inspected.heading}
          fields={[]}
          sections={[
            {
              title: editable ? `Response · ${answer.label}` : 'Allegation',
              content: editable ? (
                <div className="dv-row">
                  {!inspected.response && <Muted>Not recorded</Muted>}
                  <Choice<ResponseKind>
                    label="Response"
                    options={KIND_OPTIONS}
                    value={inspected.response}
                    onChoose={(value) => void recordResponse(context.matterId, complaint.id, answer.id, respondingRows([inspected]), value)}
                  />
                </div>
              ) : (
                <div className="dv-row">
                  <Pill>Allegation</Pill>
                  {inspected.response && <LabelPill value={RESPONSE_KINDS[inspected.response]} />}
                </div>
              ),
            },
            { title: 'Allegation', content: <Text>{inspected.text}</Text> },
            { title: 'Counts', content: <RefLinks context={context} kind="count" refs={inspected.counts} /> },
            { title: 'Facts', content: <RefLinks context={context} kind="fact" refs={inspected.facts} /> },
            { title: 'Witnesses', content: <RefLinks context={context} kind="witness" refs={inspected.witnesses} /> },
          ]}
        />
      )}
    </div>
  );
}
