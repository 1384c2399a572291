import { PanelRight } from 'lucide-react';
import { useId, useLayoutEffect, useRef, type KeyboardEvent, type ReactNode } from 'react';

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

/** What may hold a tab's part: a plain container, never a control or a landmark of its own. */
const PANEL_TAGS = new Set(['DIV', 'SECTION']);

function setAttribute(element: Element, name: string, value: string): void {
  if (element.getAttribute(name) !== value) element.setAttribute(name, value);
}

function unmark({ panel, tab, id }: { panel: Element; tab: Element | null; id: string }): void {
  panel.removeAttribute('role');
  panel.removeAttribute('aria-labelledby');
  if (id) panel.id = id;
  else panel.removeAttribute('id');
  tab?.removeAttribute('aria-controls');
}

const TAB_MOVES: Record<string, (at: number, count: number) => number> = {
  ArrowRight: (at, count) => (at + 1) % count,
  ArrowLeft: (at, count) => (at - 1 + count) % count,
  Home: () => 0,
  End: (_at, count) => count - 1,
};

/**
 * Tabs inside a view; a count shows beside a label only when above 0. The strip is one stop of the
 * Tab order, moved along with the arrows, Home and End, as the case window's own tabs are. What the
 * shown tab shows is the element that follows the strip: it is named the tab's panel, so that a
 * screen reader can go from the tab to what it shows and say which tab that is.
 */
export function SubTabs({ tabs, active, onChange }: SubTabsProps) {
  const strip = useRef<HTMLDivElement>(null);
  const base = `subtabs${useId().replace(/[^a-zA-Z0-9_-]/g, '')}`;
  const tabId = (key: string) => `${base}-${key}`;
  const panelId = `${base}-panel`;
  // Checked after every render, since the element that follows may be another one once the tab
  // changes; attributes are written only when they change, as observers of the view watch them.
  const marked = useRef<{ panel: Element; tab: Element | null; id: string } | null>(null);
  useLayoutEffect(() => {
    const next = strip.current?.nextElementSibling ?? null;
    const panel = next && PANEL_TAGS.has(next.tagName) && (!next.hasAttribute('role') || next.getAttribute('role') === 'tabpanel') ? next : null;
    const tab = document.getElementById(tabId(active));
    const was = marked.current;
    if (was && (was.panel !== panel || was.tab !== tab)) unmark(was);
    if (!panel) {
      marked.current = null;
      return;
    }
    if (!was || was.panel !== panel) marked.current = { panel, tab, id: panel.id };
    else marked.current = { ...was, tab };
    setAttribute(panel, 'id', panelId);
    setAttribute(panel, 'role', 'tabpanel');
    setAttribute(panel, 'aria-labelledby', tabId(active));
    if (tab) setAttribute(tab, 'aria-controls', panelId);
  });
  useLayoutEffect(
    () => () => {
      if (marked.current) unmark(marked.current);
    },
    [],
  );
  // The Tab order's stop: the shown tab, or the first while none is.
  const stop = tabs.some((tab) => tab.key === active) ? active : tabs[0]?.key;
  const onKeyDown = (event: KeyboardEvent) => {
    const move = TAB_MOVES[event.key];
    const at = tabs.findIndex((tab) => tab.key === active);
    if (!move || tabs.length === 0) return;
    event.preventDefault();
    const next = tabs[move(Math.max(at, 0), tabs.length)]!;
    onChange(next.key);
    document.getElementById(tabId(next.key))?.focus();
  };
  return (
    <div ref={strip} className="subtabs" role="tablist" onKeyDown={onKeyDown}>
      {tabs.map((tab) => (
        <button
          key={tab.key}
          id={tabId(tab.key)}
          type="button"
          role="tab"
          aria-selected={tab.key === active}
          tabIndex={tab.key === stop ? 0 : -1}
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
