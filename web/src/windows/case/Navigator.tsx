// The navigator: a rail with one button per group of areas, the open group's panel of areas with
// their badges, and the counts of the case under "Counts".
import { ChevronDown, ChevronRight, Settings } from 'lucide-react';
import { useRef, useState } from 'react';

import { badgeOf, type AreaGroup, type AreaGroupEntry, type Badges } from '../../areas/registry/areas';
import { ContextMenu } from '../../shared/grid/ContextMenu';
import { formatNumber, initials, roleLabel, romanNumeral } from '../../shared/format/format';
import { readNavCountsOpen, writeNavCountsOpen } from '../../service/localSettings';
import { shortcutLabel } from '../../service/menu';
import type { CountEntry } from './caseData';

export interface NavigatorProps {
  groups: readonly AreaGroupEntry[];
  badges: Badges | undefined;
  selected: AreaGroup;
  panelOpen: boolean;
  onGroup: (group: AreaGroup) => void;
  activeArea: string | null;
  activeKey: string | null;
  counts: readonly CountEntry[];
  onArea: (areaId: string) => void;
  onCount: (count: CountEntry, title: string) => void;
  user: { name: string; role: string | null } | null;
  onSettings: () => void;
  onSignOut: () => void;
}

/** "Count XIV · Fraud", as the sub-entry's tooltip and the tab's title read. */
export function countTitle(count: CountEntry): string {
  return `Count ${romanNumeral(count.number)} · ${count.title}`;
}

function groupBadges(entry: AreaGroupEntry, badges: Badges | undefined): number {
  return entry.areas.reduce((sum, area) => sum + badgeOf(area, badges), 0);
}

export function Navigator(props: NavigatorProps) {
  const { groups, badges, selected, panelOpen, onGroup, user } = props;
  const avatar = useRef<HTMLButtonElement>(null);
  const [menuAt, setMenuAt] = useState<{ x: number; y: number } | null>(null);
  const shown = panelOpen ? groups.find((entry) => entry.group === selected) : undefined;

  return (
    <nav className="nav" aria-label="Navigator">
      <div className="nav-rail">
        {groups.map((entry) => {
          const isShown = shown?.group === entry.group;
          return (
            <button
              key={entry.group}
              type="button"
              className={isShown ? 'nav-group on' : 'nav-group'}
              aria-pressed={isShown}
              title={entry.group}
              onClick={() => onGroup(entry.group)}
            >
              {entry.group}
              {!isShown && groupBadges(entry, badges) > 0 && <span className="nav-dot" aria-hidden />}
            </button>
          );
        })}
        <span className="spacer" />
        <button type="button" className="icon-btn" aria-label="Settings" title="Settings" onClick={props.onSettings}>
          <Settings aria-hidden />
        </button>
        {user && (
          <button
            ref={avatar}
            type="button"
            className="nav-avatar"
            // The initials it shows come first in its name, so that a user who says what they see
            // reaches it by voice.
            aria-label={`${initials(user.name)}, ${user.name}`}
            aria-haspopup="menu"
            aria-expanded={menuAt !== null}
            title={user.name}
            onClick={() => {
              const box = avatar.current?.getBoundingClientRect();
              setMenuAt({ x: (box?.right ?? 0) + 4, y: box?.top ?? 0 });
            }}
          >
            {initials(user.name)}
          </button>
        )}
      </div>
      {shown && <NavPanel {...props} entry={shown} />}
      {menuAt && user && (
        <ContextMenu
          x={menuAt.x}
          y={menuAt.y}
          onClose={() => {
            setMenuAt(null);
            avatar.current?.focus();
          }}
          entries={[
            { label: `${user.name} · ${roleLabel(user.role)}`, disabled: true, run: () => {} },
            'separator',
            { label: 'Settings…', shortcut: shortcutLabel(','), run: props.onSettings },
            { label: 'Sign Out', run: props.onSignOut },
          ]}
        />
      )}
    </nav>
  );
}

function NavPanel({ entry, badges, activeArea, activeKey, counts, onArea, onCount }: NavigatorProps & { entry: AreaGroupEntry }) {
  const [countsOpen, setCountsOpen] = useState(readNavCountsOpen);
  return (
    <div className="nav-panel">
      <h2 className="nav-heading">{entry.group}</h2>
      {entry.areas.map((area) => {
        const badge = badgeOf(area, badges);
        const Icon = area.icon;
        const withCounts = area.id === 'counts' && counts.length > 0;
        return (
          <div key={area.id}>
            <div className="nav-entry-row">
              <button
                type="button"
                className={area.id === activeArea ? 'nav-entry active' : 'nav-entry'}
                aria-current={area.id === activeArea ? 'page' : undefined}
                onClick={() => onArea(area.id)}
              >
                <Icon aria-hidden />
                <span className="nav-label" title={area.label}>
                  {area.label}
                </span>
                {badge > 0 && <span className="nav-badge">{formatNumber(badge)}</span>}
              </button>
              {withCounts && (
                <button
                  type="button"
                  className="icon-btn nav-disclosure"
                  aria-label={countsOpen ? 'Hide counts' : 'Show counts'}
                  title={countsOpen ? 'Hide counts' : 'Show counts'}
                  aria-expanded={countsOpen}
                  onClick={() => {
                    writeNavCountsOpen(!countsOpen);
                    setCountsOpen(!countsOpen);
                  }}
                >
                  {countsOpen ? <ChevronDown aria-hidden /> : <ChevronRight aria-hidden />}
                </button>
              )}
            </div>
            {withCounts &&
              countsOpen &&
              counts.map((count) => {
                const title = countTitle(count);
                const key = `count:${count.number}`;
                return (
                  <button
                    key={key}
                    type="button"
                    className={key === activeKey ? 'nav-count active' : 'nav-count'}
                    title={title}
                    onClick={() => onCount(count, title)}
                  >
                    <span className="nav-numeral">{romanNumeral(count.number)}</span>
                    <span className="nav-label">{count.title}</span>
                  </button>
                );
              })}
          </div>
        );
      })}
    </div>
  );
}
