import { X } from 'lucide-react';

import type { Tab } from './tabs';

export interface TabStripProps {
  tabs: readonly Tab[];
  active: string | null;
  onActivate: (key: string) => void;
  onClose: (key: string) => void;
  onOpenWindow: (tab: Tab & { kind: 'item' }) => void;
}

export function TabStrip({ tabs, active, onActivate, onClose, onOpenWindow }: TabStripProps) {
  if (tabs.length === 0) {
    return (
      <div className="tabstrip">
        <span className="tabstrip-empty">No tabs open</span>
      </div>
    );
  }
  return (
    <div className="tabstrip" role="tablist" aria-label="Open tabs">
      {tabs.map((tab) => (
        <div
          key={tab.key}
          role="tab"
          tabIndex={-1}
          aria-selected={tab.key === active}
          className={tab.key === active ? 'tab active' : 'tab'}
          title={tab.title}
          onMouseDown={(event) => {
            if ((event.target as HTMLElement).closest('.tab-close')) return;
            if (event.button === 1) {
              event.preventDefault();
              onClose(tab.key);
            } else {
              onActivate(tab.key);
            }
          }}
          onDoubleClick={() => {
            if (tab.kind === 'item') onOpenWindow(tab);
          }}
        >
          <span className="tab-title">{tab.title}</span>
          <button
            type="button"
            className="tab-close"
            aria-label={`Close ${tab.title}`}
            onClick={(event) => {
              event.stopPropagation();
              onClose(tab.key);
            }}
          >
            <X aria-hidden />
          </button>
        </div>
      ))}
    </div>
  );
}
