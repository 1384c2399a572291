// The inspector beside the Requests list: the set's lines, its actions and its production.
import { ClipboardList } from 'lucide-react';

import { Inspector } from '../../../shared/inspector';
import type { AreaContext } from '../../../shared/viewContext/context';
import type { SetView } from '../data';
import { canDo } from './parts';
import { ProductionLink, SetButtons, setFields } from './setParts';

export function SetInspector({ context, set, onEdit }: { context: AreaContext; set: SetView; onEdit: () => void }) {
  return (
    <Inspector
      icon={ClipboardList}
      title={set.title}
      subtitle={set.direction === 'SERVED' ? 'Served by us' : 'Served on us'}
      fields={setFields(set)}
      sections={[
        { title: 'Actions', content: <SetButtons context={context} set={set} onEdit={onEdit} /> },
        ...(set.production ? [{ title: 'Production', content: <ProductionLink context={context} set={set} /> }] : []),
      ].filter((section) => section.title !== 'Actions' || canDo(context, 'composer.edit'))}
    />
  );
}
