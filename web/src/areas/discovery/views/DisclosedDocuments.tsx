// The Disclosures list's Documents tab: every document the disclosures name, with its evidence
// chips, the inspector, and the removal from a disclosure served by us.
import { useMemo } from 'react';

import { formatDate, NONE } from '../../../shared/format/format';
import type { Column, MenuEntry } from '../../../shared/grid';
import { Inspector } from '../../../shared/inspector';
import { ListRows, useListView } from '../../../shared/listView';
import type { AreaContext } from '../../../shared/viewContext/context';
import { removeFromDisclosure } from '../actions';
import { describedDocument, disclosedIn, type InDisclosure } from '../columns';
import type { DisclosedDocument } from '../data';
import { removable, useDocumentColumns } from './disclosureParts';
import { keyOf, onlyDisclosure, ownRows, type DisclosedTab } from './disclosureRows';
import { CodeChips, LinkText } from './parts';

type DocumentRow = InDisclosure<DisclosedDocument>;

const documentFilterFields = (row: DocumentRow) => [row.description, row.category, row.custodian, row.range, ...row.evidence];

export function DocumentsGrid({ context, rows, read, filter }: DisclosedTab<DocumentRow>) {
  const view = useListView(rows, documentFilterFields, context.inspector, filter);
  const base = useDocumentColumns(context);
  const columns = useMemo(() => [...(base as unknown as Array<Column<DocumentRow>>), disclosedIn<DisclosedDocument>()], [base]);
  const menu = (chosen: DocumentRow[]): MenuEntry[] => {
    const disclosure = onlyDisclosure(chosen);
    if (!disclosure || !removable(context, 'evidence.edit', disclosure)) return [];
    return [
      {
        label: `Remove from ${disclosure.title}`,
        danger: true,
        run: () => void removeFromDisclosure(context.matterId, disclosure, { list: 'documents', rows: ownRows(chosen) }),
      },
    ];
  };
  return (
    <>
      <ListRows
        host={context}
        view={view}
        read={read}
        grid={{
          label: 'Documents',
          rowId: keyOf,
          columns,
          empty: 'No documents disclosed',
          onOpen: (row) => row.evidence[0] && context.openItem('evidence', row.evidence[0].toLowerCase(), row.evidence[0]),
          menuItems: menu,
          noun: ['document', 'documents'],
          minWidth: 1100,
        }}
      />
      {view.inspected && <DocumentInspector context={context} document={view.inspected} />}
    </>
  );
}

function DocumentInspector({ context, document }: { context: AreaContext; document: DocumentRow }) {
  return (
    <Inspector
      title={describedDocument(document)}
      subtitle={document.category}
      fields={[
        { label: 'Custodian', value: document.custodian ?? NONE },
        { label: 'Range', value: document.range ?? NONE },
        {
          label: 'Disclosed in',
          value: (
            <LinkText onOpen={() => context.openItem('disclosure', document.disclosure.id, document.disclosure.title)}>
              {`${document.disclosure.title} · ${formatDate(document.disclosure.servedAt)}`}
            </LinkText>
          ),
        },
        { label: 'Evidence', value: document.evidence.length > 0 ? <CodeChips context={context} codes={document.evidence} /> : 'Not in the vault' },
      ]}
    />
  );
}
