// The settings window ("?view=prefs[&pane=][&matter=]"): this user's, this computer's and the
// firm's settings, one pane at a time. The page's matter is every pane's focus case.
import { Building, Cable, Folder, KeyRound, Laptop, Settings, Sparkles, User, type LucideIcon } from 'lucide-react';
import { useEffect, useState } from 'react';

import { useMenuCommand } from '../../service/menu';
import { closeProgramWindow, setWindowTitle } from '../../service/windows';
import { FilesPane } from '../../shared/caseFolder';
import { TitleBarFrame } from '../case/TitleBarFrame';
import { WindowFrame } from '../WindowFrame';
import { AccountPane } from './AccountPane';
import { AiPane } from './AiPane';
import { ConnectionsPane } from './ConnectionsPane';
import { DevicesPane } from './DevicesPane';
import { FirmPane } from './firm/FirmPane';
import { GeneralPane } from './GeneralPane';
import { PANES, paneFrom, paneLabel, type PaneKey } from './rules';
import { SecurityPane } from './SecurityPane';
import './settings.css';

export interface SettingsWindowProps {
  pane: string | null;
  matterId: string | null;
}

const ICONS: Record<PaneKey, LucideIcon> = {
  general: Settings,
  account: User,
  security: KeyRound,
  devices: Laptop,
  firm: Building,
  files: Folder,
  ai: Sparkles,
  connections: Cable,
};

function PaneBody({ pane, matterId }: { pane: PaneKey; matterId: string | null }) {
  switch (pane) {
    case 'general':
      return <GeneralPane />;
    case 'account':
      return <AccountPane />;
    case 'security':
      return <SecurityPane />;
    case 'devices':
      return <DevicesPane />;
    case 'firm':
      return <FirmPane matterId={matterId} />;
    case 'files':
      return <FilesPane matterId={matterId} />;
    case 'ai':
      return <AiPane matterId={matterId} />;
    case 'connections':
      return <ConnectionsPane />;
  }
}

export function SettingsWindow({ pane, matterId }: SettingsWindowProps) {
  const [current, setCurrent] = useState<PaneKey>(() => paneFrom(pane));
  const label = paneLabel(current);

  // The pane names the page as well as the window: the native title is what the desktop shows,
  // the document's is what reads the page (assistive technology, automation).
  useEffect(() => {
    document.title = label;
    void setWindowTitle(label).catch(() => undefined);
  }, [label]);

  useMenuCommand((id) => {
    if (id === 'file.close_tab' || id === 'file.close_window') {
      void closeProgramWindow().catch(() => undefined);
    }
  });

  return (
    <WindowFrame view="prefs">
      <TitleBarFrame>
        <span className="settings-title">{label}</span>
      </TitleBarFrame>
      <nav className="settings-toolbar" aria-label="Settings">
        {PANES.map((entry) => {
          const Icon = ICONS[entry.key];
          return (
            <button
              key={entry.key}
              type="button"
              className={entry.key === current ? 'settings-tab current' : 'settings-tab'}
              aria-pressed={entry.key === current}
              data-pane={entry.key}
              onClick={() => setCurrent(entry.key)}
            >
              <Icon size={18} aria-hidden />
              <span>{entry.label}</span>
            </button>
          );
        })}
      </nav>
      <main className="settings-body" data-pane={current}>
        {/* Keyed by pane: switching drops the previous pane's unsaved inputs. */}
        <PaneBody key={current} pane={current} matterId={matterId} />
      </main>
    </WindowFrame>
  );
}
