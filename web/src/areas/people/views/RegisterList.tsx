// The two registers of the people family, People and Witnesses: a list of names that opens each
// row as its own item, sorted by name, with a "Copy Name" at the foot of the menu.
import type { ReactNode } from 'react';

import { copyText } from '../../../shared/clipboard';
import type { Column, MenuEntry } from '../../../shared/grid';
import { ListView, type ListViewState } from '../../../shared/listView';
import type { ReadState } from '../../../shared/readFailed';
import type { AreaContext } from '../../../shared/viewContext/context';
import { rowKey } from '../../../shared/rowKey';

interface Named {
  id: string;
  fullName: string;
}

const NAME_ASC = { key: 'name', direction: 'asc' } as const;

/** "Copy Name" for the chosen rows, after a separator when other entries come before it. */
export function copyNames(chosen: readonly Named[], afterOthers: boolean): MenuEntry[] {
  const copy: MenuEntry = {
    label: chosen.length === 1 ? 'Copy Name' : `Copy ${chosen.length} Names`,
    run: () => void copyText(chosen.map((row) => row.fullName).join('\n')),
  };
  return afterOthers ? ['separator', copy] : [copy];
}

export interface RegisterListProps<Row extends Named> {
  context: AreaContext;
  view: ListViewState<Row>;
  title: string;
  kind: 'person' | 'witness';
  total: number | undefined;
  read: ReadState;
  columns: ReadonlyArray<Column<Row>>;
  empty: string;
  noun: readonly [string, string];
  menu: (chosen: Row[]) => MenuEntry[];
  /** The row just added, selected once it is listed. */
  added: { id: string } | null;
  buttons: ReactNode;
  inspector: (row: Row) => ReactNode;
  children?: ReactNode;
}

export function RegisterList<Row extends Named>({ context, view, title, kind, total, read, columns, empty, noun, menu, added, buttons, inspector, children }: RegisterListProps<Row>) {
  return (
    <ListView
      host={context}
      view={view}
      read={read}
      title={title}
      total={total}
      buttons={buttons}
      grid={{ label: title, rowId: rowKey, columns, defaultSort: NAME_ASC, empty, menuItems: menu, noun, minWidth: 820, select: added }}
      open={(row) => ({ kind, id: row.id, title: row.fullName })}
      inspector={inspector}
    >
      {children}
    </ListView>
  );
}
