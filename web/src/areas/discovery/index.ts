// The discovery areas: gaps, requests, disclosures and pleadings, each an entry of its own.
import { registerArea } from '../registry/views';
import { DisclosureItem } from './views/DisclosureItem';
import { DisclosuresList } from './views/DisclosuresList';
import { GapsList } from './views/GapsList';
import { PleadingItem } from './views/PleadingItem';
import { PleadingsList } from './views/Pleadings';
import { RequestItem } from './views/RequestItem';
import { RequestsList } from './views/RequestsList';

registerArea({ id: 'gaps', list: GapsList });
registerArea({ id: 'requests', list: RequestsList, items: { request: RequestItem } });
registerArea({ id: 'disclosures', list: DisclosuresList, items: { disclosure: DisclosureItem } });
registerArea({ id: 'pleadings', list: PleadingsList, items: { pleading: PleadingItem } });
import './productions';
