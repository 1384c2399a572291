// A witness's outline or interview notes: shown as headings with points, or edited section by
// section with the keyboard (Enter adds a point, Backspace in an empty point removes it).
import { ArrowDown, ArrowUp, X } from 'lucide-react';
import { useEffect, useLayoutEffect, useRef, useState, type KeyboardEvent, type ReactNode } from 'react';

import type { Section } from '../data';
import { Muted } from './parts';

export function SectionsView({ sections, empty }: { sections: readonly Section[]; empty: string }) {
  if (sections.length === 0) return <Muted>{empty}</Muted>;
  return (
    <div className="pp-sections">
      {sections.map((section) => (
        <div key={section.id}>
          <h4>{section.heading}</h4>
          <ul>
            {section.items.map((item, at) => (
              <li key={at}>{item}</li>
            ))}
          </ul>
        </div>
      ))}
    </div>
  );
}

let made = 0;
const newId = () => `sec-${Date.now().toString(36)}-${(made += 1)}`;

function move<T>(list: readonly T[], at: number, by: -1 | 1): T[] {
  const next = [...list];
  const target = at + by;
  if (target < 0 || target >= next.length) return next;
  [next[at], next[target]] = [next[target]!, next[at]!];
  return next;
}

function IconButton({ label, onClick, disabled, children }: { label: string; onClick: () => void; disabled?: boolean; children: ReactNode }) {
  return (
    <button type="button" className="pp-icon" aria-label={label} title={label} disabled={disabled} onClick={onClick}>
      {children}
    </button>
  );
}

export interface SectionsEditorProps {
  sections: readonly Section[];
  onSave: (sections: Section[]) => Promise<boolean>;
  setStatus: (text: string | null) => void;
}

export function SectionsEditor({ sections, onSave, setStatus }: SectionsEditorProps) {
  const [draft, setDraft] = useState<Section[]>(() => sections.map((section) => ({ ...section, items: [...section.items] })));
  const [saving, setSaving] = useState(false);
  const focusNext = useRef<string | null>(null);
  const root = useRef<HTMLDivElement>(null);
  const changed = JSON.stringify(draft) !== JSON.stringify(sections);

  useEffect(() => {
    setStatus(changed ? 'Unsaved changes' : `${draft.length} ${draft.length === 1 ? 'section' : 'sections'}`);
  }, [changed, draft.length, setStatus]);

  useLayoutEffect(() => {
    if (!focusNext.current) return;
    const box = root.current?.querySelector<HTMLInputElement>(`[data-box="${focusNext.current}"]`);
    focusNext.current = null;
    box?.focus();
  });

  const update = (at: number, change: (section: Section) => Section) =>
    setDraft((current) => current.map((section, index) => (index === at ? change(section) : section)));

  const pointKeys = (at: number, point: number) => (event: KeyboardEvent<HTMLInputElement>) => {
    const section = draft[at]!;
    if (event.key === 'Enter') {
      event.preventDefault();
      update(at, (current) => ({ ...current, items: [...current.items.slice(0, point + 1), '', ...current.items.slice(point + 1)] }));
      focusNext.current = `${section.id}:${point + 1}`;
    } else if (event.key === 'Backspace' && section.items[point] === '' && section.items.length > 1) {
      event.preventDefault();
      update(at, (current) => ({ ...current, items: current.items.filter((_, index) => index !== point) }));
      focusNext.current = point > 0 ? `${section.id}:${point - 1}` : `${section.id}:h`;
    }
  };

  const save = async () => {
    setSaving(true);
    try {
      await onSave(draft);
    } finally {
      setSaving(false);
    }
  };

  return (
    <div className="pp-editor" ref={root}>
      <div className="pp-bar">
        <button
          type="button"
          className="btn"
          onClick={() => {
            const id = newId();
            setDraft((current) => [...current, { id, heading: '', items: [''] }]);
            focusNext.current = `${id}:h`;
          }}
        >
          Add Section
        </button>
        <span className="grow" />
        {changed && (
          <button type="button" className="btn" onClick={() => setDraft(sections.map((section) => ({ ...section, items: [...section.items] })))}>
            Revert
          </button>
        )}
        <button type="button" className="btn primary" disabled={!changed || saving} onClick={() => void save()}>
          Save
        </button>
      </div>
      {draft.map((section, at) => (
        <div key={section.id} className="pp-section">
          <div className="pp-row">
            <input
              className="input"
              data-box={`${section.id}:h`}
              aria-label="Heading"
              placeholder="Heading"
              value={section.heading}
              onChange={(event) => update(at, (current) => ({ ...current, heading: event.target.value }))}
              onKeyDown={(event) => {
                if (event.key !== 'Enter') return;
                event.preventDefault();
                const first = root.current?.querySelector<HTMLInputElement>(`[data-box="${section.id}:0"]`);
                if (first) {
                  first.focus();
                  return;
                }
                update(at, (current) => ({ ...current, items: [''] }));
                focusNext.current = `${section.id}:0`;
              }}
            />
            <IconButton label="Move Section Up" disabled={at === 0} onClick={() => setDraft((current) => move(current, at, -1))}>
              <ArrowUp aria-hidden />
            </IconButton>
            <IconButton label="Move Section Down" disabled={at === draft.length - 1} onClick={() => setDraft((current) => move(current, at, 1))}>
              <ArrowDown aria-hidden />
            </IconButton>
            <IconButton label="Remove Section" onClick={() => setDraft((current) => current.filter((_, index) => index !== at))}>
              <X aria-hidden />
            </IconButton>
          </div>
          {section.items.map((item, point) => (
            <div key={point} className="pp-row point">
              <input
                className="input"
                data-box={`${section.id}:${point}`}
                aria-label="Point or question"
                placeholder="Point or question"
                value={item}
                onChange={(event) => update(at, (current) => ({ ...current, items: current.items.map((text, index) => (index === point ? event.target.value : text)) }))}
                onKeyDown={pointKeys(at, point)}
              />
              <IconButton label="Move Up" disabled={point === 0} onClick={() => update(at, (current) => ({ ...current, items: move(current.items, point, -1) }))}>
                <ArrowUp aria-hidden />
              </IconButton>
              <IconButton label="Move Down" disabled={point === section.items.length - 1} onClick={() => update(at, (current) => ({ ...current, items: move(current.items, point, 1) }))}>
                <ArrowDown aria-hidden />
              </IconButton>
              <IconButton label="Remove" onClick={() => update(at, (current) => ({ ...current, items: current.items.filter((_, index) => index !== point) }))}>
                <X aria-hidden />
              </IconButton>
            </div>
          ))}
          <div>
            <button
              type="button"
              className="btn"
              onClick={() => {
                update(at, (current) => ({ ...current, items: [...current.items, ''] }));
                focusNext.current = `${section.id}:${section.items.length}`;
              }}
            >
              Add Point
            </button>
          </div>
        </div>
      ))}
    </div>
  );
}
