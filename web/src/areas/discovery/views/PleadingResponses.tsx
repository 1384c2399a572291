// The responses tab: every answer's response to an allegation, with the two pleadings it joins.
import { useCallback, useMemo } from 'react';

import type { ResponseKind } from '../../../service/contract';
import type { AreaContext } from '../../../shared/viewContext/context';
import { filterRows, ListGrid } from '../../../shared/grid';
import { Inspector, inspectorRow } from '../../../shared/inspector';
import { rowKey } from '../../../shared/rowKey';
import { useSelected } from '../../../shared/useSelected';
import { answersLabel, RESPONSE_COLUMNS } from '../columns';
import { RESPONSE_KINDS, type ResponseRowView } from '../data';
import { statusOf } from './listStatus';
import { isFiltered, LabelPill, LinkText, Text } from './parts';

export function ResponseGrid({ context, rows, loading, filter, kind }: { context: AreaContext; rows: ResponseRowView[]; loading: boolean; filter: string; kind: ResponseKind | '' }) {
  const [selected, setSelected] = useSelected<ResponseRowView>();
  const shown = useMemo(
    () =>
      filterRows(kind ? rows.filter((row) => row.kind === kind) : rows, filter, (row) => [row.text, row.allegation, row.pleading.label, row.number, answersLabel(row)]),
    [rows, filter, kind],
  );
  const status = useCallback(statusOf(context.setStatus, rows.length, 'response'), [context.setStatus, rows.length]);
  const inspected = inspectorRow(context.inspector, selected);
  return (
    <div className="list-split">
      <div className="dv-column">
        <ListGrid
          label="Responses"
          rows={shown}
          rowId={rowKey}
          columns={RESPONSE_COLUMNS}
          loading={loading}
          filtered={isFiltered(filter) || kind !== ''}
          empty="No responses"
          onOpen={(row) => context.openItem('pleading', row.pleading.id, row.pleading.label)}
          onSelectionChange={setSelected}
          setStatus={status}
          noun={['response', 'responses']}
          minWidth={900}
        />
      </div>
      {inspected && (
        <Inspector
          title={inspected.number ? `${inspected.pleading.label} ¶ ${inspected.number}` : inspected.pleading.label}
          subtitle={`Answers ${answersLabel(inspected)}`}
          sections={[
            { title: 'Response', content: <><LabelPill value={RESPONSE_KINDS[inspected.kind]} />{inspected.text && <Text>{inspected.text}</Text>}</> },
            { title: 'Allegation', content: <Text>{inspected.allegation}</Text> },
            {
              title: 'Pleadings',
              content: (
                <ul className="dv-links">
                  {[inspected.pleading, inspected.answers.pleading].map((ref) => (
                    <li key={ref.id}>
                      <LinkText onOpen={() => context.openItem('pleading', ref.id, ref.label)}>{ref.label}</LinkText>
                    </li>
                  ))}
                </ul>
              ),
            },
          ]}
        />
      )}
    </div>
  );
}
