// The people areas: witnesses, the people register and witness statements, each an entry of its own.
import { registerArea } from '../registry/views';
import { AffidavitItem, AffidavitsList } from './views/Affidavits';
import { PeopleList } from './views/PeopleList';
import { PersonItem } from './views/PersonItem';
import { WitnessesList } from './views/WitnessesList';
import { WitnessItem } from './views/WitnessItem';

registerArea({
  id: 'witnesses',
  list: WitnessesList,
  items: { witness: WitnessItem },
  aiFocus: (_kind, id, label) => ({ personId: id, label }),
});
registerArea({ id: 'people', list: PeopleList, items: { person: PersonItem } });
registerArea({ id: 'affidavits', list: AffidavitsList, items: { affidavit: AffidavitItem } });
