// The Time area: the day's time, expenses, the report and the rates.
import { useQuery } from '@tanstack/react-query';
import { useEffect, useState } from 'react';

import type { AreaListProps } from '../../../shared/viewContext/context';
import { SubTabs } from '../../../shared/grid';
import { timeQueries } from '../data';
import { noteTimerRead } from '../timer';
import { useGate } from './common';
import { DayTab } from './DayTab';
import { ExpensesTab } from './ExpensesTab';
import { RatesTab } from './RatesTab';
import { ReportTab } from './ReportTab';
import './time.css';

const TABS = [
  { key: 'day', label: 'Day' },
  { key: 'expenses', label: 'Expenses' },
  { key: 'report', label: 'Report' },
  { key: 'rates', label: 'Rates' },
] as const;

type TabKey = (typeof TABS)[number]['key'];

export function TimeList({ context }: AreaListProps) {
  const gate = useGate(context);
  const [tab, setTab] = useState<TabKey>('day');
  // Read again every minute while the area is open, so a timer started elsewhere shows here.
  const timer = useQuery(timeQueries.timer(context.matterId));
  useEffect(() => {
    if (timer.data) noteTimerRead(context.matterId, timer.data.entry);
  }, [timer.data, context.matterId]);

  return (
    <div className="list-view time-view">
      <SubTabs tabs={TABS} active={tab} onChange={(key) => setTab(key as TabKey)} />
      {tab === 'day' && <DayTab context={context} gate={gate} />}
      {tab === 'expenses' && <ExpensesTab context={context} gate={gate} />}
      {tab === 'report' && <ReportTab context={context} gate={gate} />}
      {tab === 'rates' && <RatesTab context={context} gate={gate} />}
    </div>
  );
}
