// The responses tab: every answer's response to an allegation, with the two pleadings it joins.
import { useMemo } from 'react';

import type { ResponseKind } from '../../../service/contract';
import { RESPONSE_KINDS } from '../../../service/contract/labels';
import { Inspector } from '../../../shared/inspector';
import { ListRows, useListView } from '../../../shared/listView';
import { rowKey } from '../../../shared/rowKey';
import { answersLabel, RESPONSE_COLUMNS } from '../columns';
import type { ResponseRowView } from '../data';
import { LabelPill, LinkText, Text } from './parts';
import type { PleadingsTab } from './pleadingParts';

const responseFilterFields = (row: ResponseRowView) => [row.text, row.allegation, row.pleading.label, row.number, answersLabel(row)];

export function ResponseGrid({ context, rows, read, filter, kind }: PleadingsTab & { rows: ResponseRowView[]; kind: ResponseKind | '' }) {
  const ofKind = useMemo(() => (kind ? rows.filter((row) => row.kind === kind) : rows), [rows, kind]);
  const view = useListView(ofKind, responseFilterFields, context.inspector, filter);
  const inspected = view.inspected;
  return (
    <>
      <ListRows
        host={context}
        view={{ ...view, filtered: view.filtered || kind !== '' }}
        read={read}
        grid={{
          label: 'Responses',
          rowId: rowKey,
          columns: RESPONSE_COLUMNS,
          empty: 'No responses',
          onOpen: (row) => context.openItem('pleading', row.pleading.id, row.pleading.label),
          noun: ['response', 'responses'],
          minWidth: 900,
        }}
      />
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
    </>
  );
}
