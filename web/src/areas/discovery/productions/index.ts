// Productions: the sets of documents handed to the other side or received from it.
import { registerArea } from '../../registry/views';
import { ProductionItem } from './views/Item';
import { ProductionsList } from './views/List';

registerArea({ id: 'productions', list: ProductionsList, items: { production: ProductionItem } });
