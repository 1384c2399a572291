import { PanelRight } from 'lucide-react';
import { useRef, type ReactNode } from 'react';

import { formatNumber } from '../format/format';
import { useToolbarFit } from './useToolbarFit';

export interface ListToolbarProps {
  title: string;
  total?: number;
  /** The area's own buttons. */
  children?: ReactNode;
  inspector?: { shown: boolean; toggle: () => void };
  filter?: { value: string; onChange: (text: string) => void };
  /** Takes more lines when its controls need them, rather than keeping one. */
  wrapping?: boolean;
}

/** The row over an area's list: title and total, the area's buttons, the inspector and the filter. */
export function ListToolbar({ title, total, children, inspector, filter, wrapping = false }: ListToolbarProps) {
  const bar = useRef<HTMLDivElement>(null);
  const fit = useToolbarFit(bar);
  return (
    <div className={`list-toolbar${wrapping || fit === 'lines' ? ' wrapping' : ''}${fit === 'whole' ? '' : ' compact'}`} ref={bar}>
      <h2>{title}</h2>
      {total !== undefined && <span className="total">{formatNumber(total)}</span>}
      <span className="spacer" />
      {children}
      {inspector && (
        <button
          type="button"
          className={inspector.shown ? 'icon-btn on' : 'icon-btn'}
          aria-label="Show or hide inspector"
          aria-pressed={inspector.shown}
          title="Inspector"
          onClick={inspector.toggle}
        >
          <PanelRight aria-hidden />
        </button>
      )}
      {filter && (
        <input
          className="input filter"
          type="search"
          placeholder="Filter"
          aria-label="Filter"
          spellCheck={false}
          autoComplete="off"
          value={filter.value}
          onChange={(event) => filter.onChange(event.target.value)}
        />
      )}
    </div>
  );
}

export interface SubTab {
  key: string;
  label: string;
  count?: number;
}

export interface SubTabsProps {
  tabs: readonly SubTab[];
  active: string;
  onChange: (key: string) => void;
}

/** Tabs inside a view; a count shows beside a label only when above 0. */
export function SubTabs({ tabs, active, onChange }: SubTabsProps) {
  return (
    <div className="subtabs" role="tablist">
      {tabs.map((tab) => (
        <button
          key={tab.key}
          type="button"
          role="tab"
          aria-selected={tab.key === active}
          className="subtab"
          onClick={() => onChange(tab.key)}
        >
          {tab.label}
          {tab.count !== undefined && tab.count > 0 && <span className="count">{formatNumber(tab.count)}</span>}
        </button>
      ))}
    </div>
  );
}
