// The Rates tab: the hourly rates that price time on the case.
import { useQuery } from '@tanstack/react-query';
import { useEffect, useState } from 'react';

import type { AreaContext } from '../../../shared/viewContext/context';
import { countOf } from '../../../shared/format/format';
import { ListGrid, ListToolbar, type MenuEntry } from '../../../shared/grid';
import { Inspector } from '../../../shared/inspector';
import { useListView } from '../../../shared/listView';
import { isRead, ReadFailed, readOf } from '../../../shared/readFailed';
import { removeRateAction } from '../actions';
import { rateColumns } from '../columns';
import { timeQueries } from '../data';
import { formatCents, mayManage, shortDay, type Gate, type Rate } from '../model';
import { TimerControl } from './common';
import { RateForm } from './RateForm';


// One function for the page's life: the grid keys its rows and their order by it.
const NO_RATES: Rate[] = [];
const rateId = (row: Rate) => row.id;
const rateFilterFields = (rate: Rate) => [rate.userName ?? 'Everyone', rate.note];
export function RatesTab({ context, gate }: { context: AreaContext; gate: Gate }) {
  const { matterId } = context;
  const [form, setForm] = useState<{ rate?: Rate } | null>(null);
  const rates = useQuery(timeQueries.rates(matterId));
  const read = readOf(rates);
  const counting = isRead(read);
  const people = useQuery(timeQueries.people(matterId));
  const all = rates.data ?? NO_RATES;
  const view = useListView(all, rateFilterFields, context.inspector);
  const { rows, selected } = view;
  const manage = mayManage(gate);

  const { setStatus } = context;
  useEffect(() => {
    if (!counting) setStatus(null);
    else setStatus(selected.length > 0 ? `${selected.length} selected` : countOf(rows.length, 'rate'));
  }, [setStatus, counting, selected.length, rows.length]);

  const menuItems = (list: Rate[]): MenuEntry[] => {
    const one = list.length === 1 ? list[0]! : null;
    if (!one || !manage) return [];
    return [
      { label: 'Edit…', run: () => setForm({ rate: one }) },
      { label: 'Remove', danger: true, run: () => void removeRateAction(matterId, one) },
    ];
  };
  const { inspected } = view;

  return (
    <div className="time-tab">
      <ListToolbar
        wrapping
        title="Rates"
        total={counting ? all.length : undefined}
        inspector={{ shown: context.inspector, toggle: context.toggleInspector }}
        filter={{ value: view.filter, onChange: view.setFilter }}
      >
        <TimerControl matterId={matterId} gate={gate} />
        {manage && (
          <button type="button" className="btn primary" onClick={() => setForm({})}>
            Set rate
          </button>
        )}
      </ListToolbar>
      <div className="time-body">
        <div className="time-main">
          {read.failed ? (
            <ReadFailed error={read.error} onRetry={read.retry} />
          ) : (
            <ListGrid
              label="Rates"
              rows={rows}
              rowId={rateId}
              columns={rateColumns}
              defaultSort={{ key: 'rate', direction: 'desc' }}
              loading={read.loading}
              filtered={view.filtered}
              empty="No rates set"
              onOpen={manage ? (rate) => setForm({ rate }) : undefined}
              menuItems={menuItems}
              onSelectionChange={view.setSelected}
            />
          )}
        </div>
        {inspected && (
          <div className="time-inspector">
            <Inspector
              title={`${formatCents(inspected.centsPerHour)} an hour`}
              subtitle={inspected.userName ?? 'Everyone in the firm'}
              fields={[
                { label: 'Applies to', value: inspected.matterId ? 'This case' : 'Every case' },
                { label: 'Effective', value: shortDay(inspected.effectiveFrom.slice(0, 10)) },
                { label: 'Note', value: inspected.note },
              ]}
              sections={
                manage
                  ? [
                      {
                        title: 'Actions',
                        content: (
                          <div className="time-buttons">
                            <button type="button" className="btn" onClick={() => setForm({ rate: inspected })}>
                              Edit
                            </button>
                            <button type="button" className="btn" onClick={() => void removeRateAction(matterId, inspected)}>
                              Remove
                            </button>
                          </div>
                        ),
                      },
                    ]
                  : []
              }
            />
          </div>
        )}
      </div>
      {form && <RateForm matterId={matterId} rate={form.rate} people={people.data ?? []} onClose={() => setForm(null)} />}
    </div>
  );
}
