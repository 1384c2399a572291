// Settings › Firm: the firm's details, people, seats and ethical walls, on one case of the firm.
import { useQuery } from '@tanstack/react-query';

import { queries } from '../../../service/queryKeys';
import { useFocusMatter } from '../focusMatter';
import { PaneState } from '../parts';
import { sectionCanManage } from '../rules';
import { DetailsSection } from './DetailsSection';
import { PeopleSection } from './PeopleSection';
import { SeatsSection } from './SeatsSection';
import { WallsSection } from './WallsSection';
import './firm.css';

export function FirmPane({ matterId }: { matterId: string | null }) {
  const focus = useFocusMatter(matterId);
  if (focus.matterId === null) return <PaneState>{focus.loading ? 'Loading…' : 'No open cases'}</PaneState>;
  return <FirmSections matterId={focus.matterId} />;
}

function FirmSections({ matterId }: { matterId: string }) {
  const detail = useQuery(queries.matter(matterId));
  const can = (capability: string) => sectionCanManage(detail.data, capability);
  return (
    <div className="settings-pane">
      <DetailsSection matterId={matterId} canManage={can('firm.manage')} />
      <PeopleSection matterId={matterId} canManage={can('user.manage')} />
      <SeatsSection matterId={matterId} />
      <WallsSection matterId={matterId} caseName={detail.data?.name ?? ''} canManage={can('matter.manage')} />
    </div>
  );
}
