// The Witnesses area's list.
import { useQuery } from '@tanstack/react-query';
import { useState } from 'react';

import type { MenuEntry } from '../../../shared/grid';
import { useListView } from '../../../shared/listView';
import { readOf } from '../../../shared/readFailed';
import type { AreaListProps } from '../../../shared/viewContext/context';
import { STANCES } from '../../../service/contract/labels';
import { WITNESS_COLUMNS } from '../columns';
import { witnessesQuery, type WitnessView } from '../data';
import { copyNames, RegisterList } from './RegisterList';
import { askAbout, canDesignate, canEdit, WitnessSheet, type Sheet } from './witnessParts';
import { WitnessInspector } from './WitnessInspector';

export function WitnessesList({ context }: AreaListProps) {
  const witnesses = useQuery(witnessesQuery(context.matterId));
  const view = useListView(witnesses.data?.items ?? NO_WITNESSES, witnessFilterFields, context.inspector);
  const [sheet, setSheet] = useState<Sheet | null>(null);
  const [added, setAdded] = useState<{ id: string } | null>(null);
  const menu = (chosen: WitnessView[]): MenuEntry[] => {
    const one = chosen.length === 1 ? chosen[0]! : null;
    const entries: MenuEntry[] = [];
    if (one && canEdit(context)) entries.push({ label: 'Edit Profile…', run: () => setSheet({ kind: 'edit', id: one.id }) });
    if (one && canDesignate(context)) entries.push({ label: 'Designate…', run: () => setSheet({ kind: 'designate', id: one.id }) });
    if (one && context.can('assistant.panel')) entries.push({ label: 'Ask AI About This', shortcut: '⌘J', run: () => askAbout(context, one) });
    return [...entries, ...copyNames(chosen, entries.length > 0)];
  };
  return (
    <RegisterList
      context={context}
      view={view}
      title="Witnesses"
      kind="witness"
      total={witnesses.data?.total}
      read={readOf(witnesses)}
      columns={WITNESS_COLUMNS}
      empty="No witnesses yet"
      noun={['witness', 'witnesses']}
      menu={menu}
      added={added}
      buttons={
        canEdit(context) && (
          <button type="button" className="btn" onClick={() => setSheet({ kind: 'add' })}>
            Add Witness
          </button>
        )
      }
      inspector={(witness) => <WitnessInspector context={context} witness={witness} onSheet={setSheet} />}
    >
      {sheet && <WitnessSheet context={context} sheet={sheet} onClose={() => setSheet(null)} onAdded={(id) => setAdded({ id })} />}
    </RegisterList>
  );
}

const NO_WITNESSES: WitnessView[] = [];

const witnessFilterFields = (row: WitnessView) => [row.fullName, row.role, row.organization, STANCES[row.stance].label];
