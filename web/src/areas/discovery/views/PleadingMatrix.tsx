// The matrix tab: one row per paragraph of the complaint, with the answer's response to it, which
// the menu and the inspector record.
import { useMemo } from 'react';

import type { ResponseKind } from '../../../service/contract';
import { RESPONSE_KINDS } from '../../../service/contract/labels';
import type { AreaContext } from '../../../shared/viewContext/context';
import type { MenuEntry } from '../../../shared/grid';
import { Inspector } from '../../../shared/inspector';
import { ListRows, useListView } from '../../../shared/listView';
import { rowKey } from '../../../shared/rowKey';
import { recordResponse, type RespondingParagraph } from '../actions';
import { MATRIX_COLUMNS } from '../columns';
import type { MatrixRowView, MatrixView, Ref } from '../data';
import { canDo, Choice, LabelPill, LinkText, Muted, Pill, Text } from './parts';
import { byNumber, KIND_OPTIONS, type PleadingsTab } from './pleadingParts';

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

const NO_ROWS: MatrixRowView[] = [];

const matrixFilterFields = (row: MatrixRowView) => [row.number, row.text, row.heading, ...row.facts.map((f) => f.label), ...row.counts.map((c) => c.label)];

export function MatrixGrid({ context, matrix, read, filter, kind }: PleadingsTab & { matrix: MatrixView | undefined; kind: ResponseKind | '' }) {
  const rows = matrix?.rows ?? NO_ROWS;
  const ofKind = useMemo(() => (kind ? rows.filter((row) => row.response === kind) : rows), [rows, kind]);
  const view = useListView(ofKind, matrixFilterFields, context.inspector, filter, byNumber);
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
  const inspected = view.inspected;
  return (
    <>
      <ListRows
        host={context}
        view={{ ...view, filtered: view.filtered || kind !== '' }}
        read={read}
        grid={{
          label: 'Matrix',
          rowId: rowKey,
          columns: MATRIX_COLUMNS,
          defaultSort: BY_NUMBER,
          empty: 'No allegations',
          onOpen: () => complaint && context.openItem('pleading', complaint.id, complaint.label),
          menuItems: menu,
          noun: ['allegation', 'allegations'],
          minWidth: 900,
        }}
      />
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
    </>
  );
}
